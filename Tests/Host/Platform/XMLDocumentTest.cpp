/*
 * Parses one document with an external entity, a comment and CDATA, then checks its tree and
 * texts.
 */
#include "Host/Platform/XMLDocument.h"

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

TEST(XMLDocument, ReadsTextsButExpandsNoEntityOfTheDocument)
{
    const auto document = Jb::XMLDocument::parse(R"(<?xml version="1.0"?>
        <!DOCTYPE list [<!ENTITY secret SYSTEM "file:///etc/hostname">]>
        <list>stray<!-- note --><url>
            a&amp;b<![CDATA[<c>]]>
        </url><leak>&secret;</leak></list>)");

    ASSERT_TRUE(document);
    // The stray text and the comment do not count as children, which leaves url and leak.
    EXPECT_EQ(document->root().children().size(), 2);
    EXPECT_EQ(document->root().child("url")->text(), "a&b<c>");
    EXPECT_EQ(document->root().child("leak")->text(), "&secret;");
    EXPECT_FALSE(document->root().child("missing"));
}

} // namespace
} // namespace Vorn::Testing
