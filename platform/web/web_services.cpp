#include "platform/web/web_services.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// clang-format off
EM_JS(void, Js_sync, (), {
  if (Module['chainholdSync']) Module['chainholdSync']();
});

// A new tab, cut off from the game's page. (Asked for with "noopener",
// window.open answers null even when the tab opened, which cannot tell a
// blocked link from an open one.)
EM_JS(int, Js_open_link, (const char* url), {
  var w = window.open(UTF8ToString(url), '_blank');
  if (!w) return 0;
  try { w.opener = null; } catch (e) {}
  return 1;
});

// A file of the data folder handed to the player: shared where the browser
// takes files, downloaded otherwise (or when the player turns the share down
// for want of a target). True once either has started.
EM_JS(int, Js_share, (const char* path_c, const char* subject_c, const char* message_c, int download_only), {
  var path = UTF8ToString(path_c), subject = UTF8ToString(subject_c), message = UTF8ToString(message_c);
  var bytes;
  try { bytes = FS.readFile(path); } catch (e) { return 0; }
  var name = path.substring(path.lastIndexOf('/') + 1);
  var ext = name.substring(name.lastIndexOf('.') + 1).toLowerCase();
  var type = ext === 'png' ? 'image/png' : ext === 'jpg' || ext === 'jpeg' ? 'image/jpeg' : 'text/plain';
  var file = new File([bytes], name, {type: type});
  function Download() {
    var url = URL.createObjectURL(file);
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }
  if (!download_only && navigator.canShare && navigator.canShare({files: [file]})) {
    var data = {files: [file]};
    if (subject) data.title = subject;
    if (message) data.text = message;
    navigator.share(data).catch(function (e) { if (e && e.name !== 'AbortError') Download(); });
    return 2;
  }
  Download();
  return 1;
});

EM_JS(int, Js_choose, (), {
  if (!window.chainhold || !window.chainhold.choose) return 0;
  window.chainhold.choose();
  return 1;
});

EM_JS(void, Js_copy, (const char* text), {
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
});

EM_JS(char*, Js_language, (), {
  var l = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  return stringToNewUTF8(l);
});

EM_JS(char*, Js_decimal_separator, (), {
  var s = '.';
  try {
    var parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    for (var i = 0; i < parts.length; ++i) if (parts[i].type === 'decimal') s = parts[i].value;
  } catch (e) {}
  return stringToNewUTF8(s);
});
// clang-format on

std::string Take(char* s) {
    std::string out = s ? s : "";
    std::free(s);
    return out;
}

}  // namespace

void Sync_data_folder() { Js_sync(); }

Web_os::Web_os(std::string data_folder, std::string assets_dir)
    : Desktop_os(Own_locale{}, std::move(data_folder), std::move(assets_dir)) {}

bool Web_os::Open_link(const std::string& url) {
    opened_links.push_back(url);
    return Js_open_link(url.c_str()) != 0;
}

bool Web_os::Write_file(const std::string& path, const std::string& bytes) {
    if (!Desktop_os::Write_file(path, bytes)) return false;
    Sync_data_folder();
    return true;
}

// A player on a phone never sees the page's folder: the file is theirs as a download.
bool Web_os::Offer_file(const std::string& path) { return Js_share(path.c_str(), "", "", 1) != 0; }

std::string Web_os::Shown_path(const std::string& path) const { return path.substr(path.find_last_of('/') + 1); }

bool Web_os::Share_file(const std::string& path, const std::string& subject, const std::string& message) {
    shared_files.push_back(path);
    // 2: the browser's share sheet took it; 1: it became a download.
    const int how = Js_share(path.c_str(), subject.c_str(), message.c_str(), 0);
    shared_in_sheet_ = how == 2;
    return how != 0;
}

bool Web_os::Choose_file(std::function<void(std::string)> chosen) {
    if (!Js_choose()) return false;
    chosen_ = std::move(chosen);
    return true;
}

void Web_os::Chosen(std::string bytes) {
    if (chosen_) std::exchange(chosen_, nullptr)(std::move(bytes));
}

// "pt-BR" -> "pt": the game knows its languages by ISO 639 code.
std::string Web_os::System_language() const {
    std::string l = Take(Js_language());
    l = l.substr(0, l.find_first_of("-_"));
    for (char& c : l) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return l.empty() ? "en" : l;
}

std::string Web_os::Decimal_separator() const { return Take(Js_decimal_separator()); }

bool Web_clipboard::Set_text(const std::string& text) {
    text_ = text;
    Js_copy(text.c_str());
    return true;
}

std::optional<std::string> Web_clipboard::Text() const {
    if (text_.empty()) return std::nullopt;
    return text_;
}

bool Synced_prefs::Commit() {
    if (holding_) {
        held_commit_ = true;
        return true;
    }
    bool ok = store_.Commit();
    if (ok) Sync_data_folder();
    return ok;
}

bool Synced_prefs::Release() {
    holding_ = false;
    return !std::exchange(held_commit_, false) || Commit();
}

bool Synced_backups::Keep(const engine::Local_time& now) {
    bool ok = backups_.Keep(now);
    if (ok) Sync_data_folder();
    return ok;
}

bool Synced_backups::Restore(const std::string& name) {
    bool ok = backups_.Restore(name);
    if (ok) Sync_data_folder();
    return ok;
}

}  // namespace platform
