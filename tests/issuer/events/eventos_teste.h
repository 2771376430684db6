#pragma once

// The fixture of the events tests: the fixture sale issued (status 100) against the tax-authority stand-in,
// the national services (AN) of the stand-in in the services table, and supplier documents for the
// distribution answers.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "../../platform/xml/certificado_teste.h"
#include "issuer/list/lista_nfe.h"
#include "platform/core/sleeper.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

namespace tavil::test::eventos {

// A valid key of a supplier (CNPJ 11444777000161, SP) for the number given.
QString ChaveFornecedor(int numero, int modelo = 55);
// The distribution documents of a supplier's NF-e: its summary and its full authorised file (tpNF 1 or 0).
QByteArray ResumoNFe(const QString &chave, const QString &nome, double valor);
QByteArray ProcNFe(const QString &chave, const QString &nome, double valor, int tpNF = 1);

class EventosNFe : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void executa(const QString &sql);
    void parametro(const char *chave, const QString &valor);
    int contagem(const QString &sql);
    QString texto(const QString &sql);
    // The fixture sale's row in the list (after its issue).
    issuer::TLinhaNFe linha();
    int pedidos(const char *servico) const;
    // Issues the fixture sale (status 100).
    void emiteVenda();

    static QTemporaryDir *s_pasta;
    static testes::CertificadoTeste *s_cert;
    static TestPki *s_pki;
    std::unique_ptr<SefazStandIn> sefaz;
    QString pasta;
    platform::Sleeper anteriorSono;
};

} // namespace tavil::test::eventos
