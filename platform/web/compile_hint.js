//# allFunctionsCalledOnLoad
// (Put at the top of chainhold.js by the link.) Chromium compiles every
// function of this script while it streams in, off the page's thread: the
// start calls most of them, and each compiled on its first call cost the
// page's thread ~25 ms in all before its first frame.
