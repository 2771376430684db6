#pragma once

// Helpers of the CT-e writer tests.

#include <QString>

#include <gtest/gtest.h>

namespace cte_apoio {

inline const char *kPastaCTe = "cte/PL_CTe_400";
inline const QString kCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

// The samples with CNPJs that carry their check digits in place of the samples' placeholders.
QString comCNPJValidos(QString texto);
// Text of the first element of that local name.
QString valorElemento(const QString &xml, const char *nome);
// The content of infModal wrapped in the modal element with the CT-e namespace.
QString parteModal(const QString &xml, const char *modal);
// Equal texts, or the first difference with some context around it.
::testing::AssertionResult textosIguais(const QString &obtido, const QString &esperado);

} // namespace cte_apoio
