#pragma once

// How the QLEX unit shows itself on USB. The product id is a build setting
// (TESSEL_QLEX_PRODUCT_ID in CMake).
namespace QlexUsbIds
{
constexpr int vendorId = TESSEL_QLEX_VENDOR_ID;
constexpr int productId = TESSEL_QLEX_PRODUCT_ID;
} // namespace QlexUsbIds
