/*
 * Keeps each document alive in a set under a mutex until it is released.
 */
#include "Host/Platform/Document.h"

#include <mutex>
#include <set>

namespace Jb {

namespace {

std::mutex s_mutex;
std::set<std::shared_ptr<Document>> s_documents;

} // namespace

std::weak_ptr<Document> DocumentMgr::create()
{
    const std::lock_guard lock(s_mutex);
    return *s_documents.insert(std::make_shared<Document>()).first;
}

void DocumentMgr::release(const std::weak_ptr<Document>& document)
{
    const std::lock_guard lock(s_mutex);
    // An expired pointer locks to null, which the set never holds, so nothing is erased.
    s_documents.erase(document.lock());
}

} // namespace Jb
