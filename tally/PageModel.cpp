#include "PageModel.h"

namespace tally {

Grid* GridOfPage(ResultPages& pages, int index) noexcept {
  const Page* page = PageAt(index);
  return page && page->grid ? &(pages.*(page->grid)) : nullptr;
}

const Grid* GridOfPage(const ResultPages& pages, int index) noexcept {
  const Page* page = PageAt(index);
  return page && page->grid ? &(pages.*(page->grid)) : nullptr;
}

const PlaceMarks* MarksOfPage(const ResultPages& pages, int index) noexcept {
  const Page* page = PageAt(index);
  return page && page->marks ? &(pages.*(page->marks)) : nullptr;
}

char16_t AccessKey(std::u16string_view tab) noexcept {
  const std::size_t amp = tab.find(u'&');
  return amp != std::u16string_view::npos && amp + 1 < tab.size() ? tab[amp + 1] : u'\0';
}

}  // namespace tally
