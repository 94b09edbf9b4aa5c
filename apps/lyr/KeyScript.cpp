/*
 * Turns the text of a key script into a list of actions to be run later. ParseKeyScript takes one
 * line at a time and splits off the verb, which decides how the remainder is read and which fields
 * of the action are filled. Keys go through ParseKeyName, which strips the modifiers, and then
 * ParseKey, which finds the key code. A script with a bad line yields no actions at all, since the
 * first such line raises EUsageError.
 */
#include "apps/lyr/KeyScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

#include "apps/lyr/Arguments.h"
#include "vcl/classes/Classes.h"
#include "vcl/sysutils/SysUtils.h"

namespace lyr {

namespace {

using TKind = TScriptAction::TKind;

struct TNamedKey {
  const char* Name;
  vcl::Word Key;
};
// Aliases such as Enter and Return are separate entries with the same code.
constexpr std::array kNamedKeys{
    TNamedKey{"Tab", vcl::VK_TAB},       TNamedKey{"Enter", vcl::VK_RETURN},
    TNamedKey{"Return", vcl::VK_RETURN}, TNamedKey{"Esc", vcl::VK_ESCAPE},
    TNamedKey{"Escape", vcl::VK_ESCAPE}, TNamedKey{"Backspace", vcl::VK_BACK},
    TNamedKey{"Delete", vcl::VK_DELETE}, TNamedKey{"Del", vcl::VK_DELETE},
    TNamedKey{"Insert", vcl::VK_INSERT}, TNamedKey{"Ins", vcl::VK_INSERT},
    TNamedKey{"Up", vcl::VK_UP},         TNamedKey{"Down", vcl::VK_DOWN},
    TNamedKey{"Left", vcl::VK_LEFT},     TNamedKey{"Right", vcl::VK_RIGHT},
    TNamedKey{"Home", vcl::VK_HOME},     TNamedKey{"End", vcl::VK_END},
    TNamedKey{"PageUp", vcl::VK_PRIOR},  TNamedKey{"PageDown", vcl::VK_NEXT},
    TNamedKey{"Space", vcl::VK_SPACE},
};

// Has to match the branches of RunDataSetAction: a verb added only here would parse but do nothing
// when run.
constexpr std::array kDataSetVerbs{"first",  "next",   "prior", "last",   "edit",
                                   "insert", "append", "post",  "cancel", "delete"};

bool ParseKey(const std::string& name, vcl::Word& key) {
  for (const TNamedKey& named : kNamedKeys)
    if (vcl::SameName(name, named.Name)) {
      key = named.Key;
      return true;
    }
  // The casts avoid undefined behaviour for negative char values. "a" and "A" both give the code
  // of 'A', and no Shift is added. A lone F is caught here, before the function keys.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    key = static_cast<vcl::Word>(std::toupper(static_cast<unsigned char>(name[0])));
    return true;
  }
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
      n = n * 10 + (name[i] - '0');
      // Stopping inside the loop keeps a long run of digits from overflowing n. F5 gives n = 5 and
      // so VK_F1 + 4, while F0 and F13 are refused.
      if (n > 12) return false;
    }
    if (n < 1) return false;
    key = static_cast<vcl::Word>(vcl::VK_F1 + n - 1);
    return true;
  }
  return false;
}

// The first word of `rest` and what follows the one blank after it.
void SplitWord(const std::string& rest, std::string& word, std::string& after) {
  auto blank = rest.find(' ');
  word = rest.substr(0, blank);
  // Further blanks stay in the text: "type  x" with two blanks leaves " x".
  after = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
}

// A whole number of milliseconds, 1 to one hour.
bool ParseMilliseconds(const std::string& text, int& ms) {
  // Seven digits are enough for the limit of 3600000 and keep the number at 9999999 or less, well
  // within an int.
  if (text.empty() || text.size() > 7) return false;
  ms = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    ms = ms * 10 + (c - '0');
  }
  return ms >= 1 && ms <= 3600000;
}

}  // namespace

bool ParseKeyName(const std::string& name, vcl::Word& key, vcl::TShiftState& shift) {
  shift = {};
  std::string rest = name;
  while (true) {
    auto plus = rest.find('+');
    // "Ctrl+Shift+Tab" sheds Ctrl, then Shift, and leaves Tab. A plus at the very end does not
    // separate anything; it stays in the name, which ParseKey then refuses.
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    std::string modifier = rest.substr(0, plus);
    if (vcl::SameName(modifier, "Ctrl") || vcl::SameName(modifier, "Control"))
      shift.Include(vcl::ssCtrl);
    else if (vcl::SameName(modifier, "Shift"))
      shift.Include(vcl::ssShift);
    else if (vcl::SameName(modifier, "Alt"))
      shift.Include(vcl::ssAlt);
    else
      return false;
    rest = rest.substr(plus + 1);
  }
  return ParseKey(rest, key);
}

std::vector<TScriptAction> ParseKeyScript(const std::string& text, const std::string& fileName) {
  std::vector<TScriptAction> actions;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank lines and comments are skipped, so the number in messages and in
    // action.Line matches the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = vcl::Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    auto fail = [&](const std::string& message) {
      throw EUsageError(fileName + ":" + std::to_string(number) + ": " + message);
    };

    // The verb is the first word; TEXT keeps every blank after the one
    // that follows the verb.
    std::string body = vcl::TrimLeft(line);
    std::string verb, rest;
    SplitWord(body, verb, rest);
    TScriptAction action;
    action.Line = number;
    action.Verb = vcl::LowerCase(verb);
    std::string argument = vcl::Trim(rest);

    if (action.Verb == "type" || action.Verb == "paste") {
      action.Kind = action.Verb == "type" ? TKind::Type : TKind::Paste;
      action.Text = rest;
      if (action.Text.empty()) fail(action.Verb + " needs the text after one blank");
    } else if (action.Verb == "focus" || action.Verb == "click" || action.Verb == "doubleclick") {
      action.Kind = action.Verb == "focus"   ? TKind::Focus
                    : action.Verb == "click" ? TKind::Click
                                             : TKind::DoubleClick;
      if (argument.empty() || argument.find(' ') != std::string::npos)
        fail(action.Verb + " needs one component name");
      action.Name = argument;
    } else if (action.Verb == "press") {
      action.Kind = TKind::Press;
      std::string ms;
      // "press Up 500" gives the name Up and 500 ms. Exactly one blank may stand between them,
      // since a second would reach ParseMilliseconds as a non-digit.
      SplitWord(argument, action.Name, ms);
      if (action.Name.empty() || !ParseMilliseconds(ms, action.Ms))
        fail("press needs a control name and a number of milliseconds");
    } else if (action.Verb == "key") {
      action.Kind = TKind::Key;
      if (!ParseKeyName(argument, action.Key, action.Shift)) fail("unknown key '" + argument + "'");
    } else if (action.Verb == "set") {
      action.Kind = TKind::Set;
      std::string target;
      // Trimmed on the left only, so blanks at the end of the value are kept.
      SplitWord(vcl::TrimLeft(rest), target, action.Text);
      // The first dot splits, so "Edit1.Font.Size" gives the name Edit1 and the property
      // Font.Size.
      auto dot = target.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        fail("set needs NAME.PROPERTY and a value");
      action.Name = target.substr(0, dot);
      action.Property = target.substr(dot + 1);
    } else if (std::find(kDataSetVerbs.begin(), kDataSetVerbs.end(), action.Verb) !=
               kDataSetVerbs.end()) {
      // The name may stay empty, in which case the script runner picks the form's first dataset.
      action.Kind = TKind::DataSet;
      if (argument.find(' ') != std::string::npos)
        fail(action.Verb + " takes at most a dataset name");
      action.Name = argument;
    } else {
      fail("unknown action '" + verb + "'");
    }
    // Reached only by a well-formed action, because fail throws out of the whole parse.
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace lyr
