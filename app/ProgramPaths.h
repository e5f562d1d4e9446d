// The two paths derived from the program's own full path.
#pragma once

#include <string>
#include <string_view>

namespace q734 {

// The folder part, up to and including the last separator ("\", "/" or the
// drive's ":"); empty when there is none.
inline std::u16string FolderOf(std::u16string_view path) {
  const std::size_t last = path.find_last_of(u"\\/:");
  return last == std::u16string_view::npos ? std::u16string()
                                           : std::u16string(path.substr(0, last + 1));
}

// The path with its extension replaced: the extension is the part from the
// last period of the file name on; a name without one gets the new
// extension appended.
inline std::u16string WithExtension(std::u16string_view path, std::u16string_view extension) {
  const std::size_t last = path.find_last_of(u".\\/:");
  const std::size_t stem =
      last != std::u16string_view::npos && path[last] == u'.' ? last : path.size();
  return std::u16string(path.substr(0, stem)) + std::u16string(extension);
}

}  // namespace q734
