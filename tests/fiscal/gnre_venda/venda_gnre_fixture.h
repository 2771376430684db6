#pragma once

#include <QString>
#include <QStringList>

#include "support/test_database.h"

namespace tavil::testes::gnre_venda {

// The access key of the fixture sale's NF-e.
inline const QString kChave = QStringLiteral("35261211222333000181550010000001231000001234");

// The sale 100 (invoice 123) of the issuer in SP to the customer 1, in a city of `uf`, with two
// items whose sharing rows add up to DIFAL 80.25 and FCP 20.10 (none with `semPartilha`); the
// customer has a CPF and, with `comCNPJ`, a CNPJ as well. `ambiente` is the NF-e environment
// parameter.
void PreparaVendaGNRE(test::TestDatabase &tdb, const QString &uf,
                      const QString &ambiente = QStringLiteral("1"), bool comCNPJ = false,
                      bool semPartilha = false);

// Records with the sale 100 a delivery address of customer 1 in a city of `uf` (its complementary address
// of the delivery kind, as the customer registration writes it), used when `usada` (ENDERECO_ENTREGA).
void EntregaDaVendaGNRE(test::TestDatabase &tdb, const QString &uf, bool usada = true);

// Runs a program and answers its standard output (the exit code in `rc`).
QByteArray Executa(const QString &programa, const QStringList &argumentos, int *rc = nullptr);

// The offscreen QGuiApplication the report engine needs to measure texts.
void GarantaGui();

} // namespace tavil::testes::gnre_venda
