#pragma once

#include <gtest/gtest.h>

#include "platform/core/currency.h"

// Money written as the cashier types it ("2,5").
inline tavil::platform::Currency C(const char *texto)
{
    tavil::platform::Currency c;
    EXPECT_TRUE(tavil::platform::Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}
