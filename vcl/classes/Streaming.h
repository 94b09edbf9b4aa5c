// Form files: the text notation that stores a root component (a form or data
// module) with the components it owns and their published properties.
//
//   object Form1: TForm1
//     Caption = 'It''s'#13#10'done'
//     Font.Color = clRed
//     object Edit1: TEdit
//       DataSource = DataModule1.Source1
//       Items.Strings = (
//         'a'
//         'b')
//       OnChange = Edit1Change
//     end
//   end
//
// The writer leaves out a property equal to its default or whose storage rule
// says no, and nests a component under its GetParentComponent. The reader
// creates components by class name with the root as owner, marks each
// csLoading/csReading while it reads, resolves component references once the
// whole file is read (so a reference may name a component declared later),
// calls Loaded on every component read in creation order and clears the
// flags. Any error raises EReadError naming the line, after every component
// the reader built has been freed.
#pragma once

#include <string>
#include <string_view>

#include "vcl/classes/Classes.h"

namespace vcl {

// The form-file text of root and the components it owns.
std::string WriteComponent(const TComponent& root);
// Reads a form file into an existing root, whose class must be the file's
// root class or inherit from it. Properties the file sets on the root before
// an error stay set; components the reader created are freed.
void ReadComponent(std::string_view text, TComponent& root);
// Creates the root from the file's class name (through ClassRegistry), owned
// by owner; with no owner the caller frees it.
TComponent* ReadNewComponent(std::string_view text, TComponent* owner = nullptr);

void WriteComponentFile(const std::string& path, const TComponent& root);
void ReadComponentFile(const std::string& path, TComponent& root);

// Roots that references of the form "DataModule1.Source1" may name. Lookup
// tries the reading root's owner's components (Application's forms and data
// modules), then every registered finder.
using TFindGlobalComponent = TComponent* (*)(const std::string& name);
void RegisterFindGlobalComponent(TFindGlobalComponent finder);
void UnregisterFindGlobalComponent(TFindGlobalComponent finder);
TComponent* FindGlobalComponent(const std::string& name);

// The component a reference names, seen from root: a component root owns,
// root itself, or "Root.Name" across roots; null when there is none.
TComponent* ResolveComponentReference(const TComponent& root, const std::string& name);
// How a form file under root names component: "Edit1", or "Other.Edit1" for
// a component of another root; "" when it has no name.
std::string ComponentReferenceText(const TComponent& root, const TComponent& component);

}  // namespace vcl
