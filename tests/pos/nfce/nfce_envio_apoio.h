#pragma once

// A store whose NFC-e goes to the tax-authority stand-in: the recorded sale, the certificate, the CSC, the
// services table and the layout schemas, and what the tests read back.

#include <memory>

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/core/currency.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

namespace tavil::pos {
class TNFCe;
}
namespace tavil::platform::db {
class Connection;
}

namespace tavil::test::nfce {

inline const QString kCSCEnvio = QStringLiteral("CSCTESTE0123456789ABCDEF0123456789AB");

// Points the store's NFC-e at the stand-in: homologation, the test authority's certificate for CNPJ
// 11222333000181 as a PFX in `pastaXml` (also the XML folder), the libraries, the services table, the CA
// bundle and the schemas in the program folder `programa` (the caller makes it the program folder).
void ApontaNFCeParaSefaz(platform::db::Connection &loja, SefazStandIn &sefaz, TestPki &pki,
                         const QString &pastaXml, const QString &programa);

class EnvioNFCeTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "1" production, "2" homologation.
    void ambiente(const QString &valor);
    // A sale of three items recorded on `conexao` (null: the store's database connection).
    int gravaVenda(platform::db::Connection *conexao = nullptr);
    // The NFC-e object of the store (configured for the stand-in) on `conexao` (null: the test database's).
    std::unique_ptr<pos::TNFCe> nfce(platform::db::Connection *conexao = nullptr);
    QString chave(int id);
    QString status(int id);
    // QTD_ATUAL of a product as text ("99").
    QString estoque(int produto);
    // A sale sent in production while recording the feature use fails (after the stock moved), with what
    // the send answered and the messages it showed.
    struct AutorizadaSemEstoque
    {
        int id = 0;
        bool enviada = false;
        QString erro;
        QStringList mensagens;
    };
    AutorizadaSemEstoque autorizadaSemEstoque();
    // TB_NFE.ESTOQUE_PENDENTE of the sale ("" when not marked).
    QString estoquePendente(int id);
    // The file the component saved for a key (empty when none).
    QByteArray arquivo(const QString &chave);
    // The copies of sale `id`'s document the stand-in received that are not byte for byte `esperado`, and
    // how many it received.
    struct Recebimentos
    {
        int vezes = 0;
        int diferentes = 0;
    };
    Recebimentos recebimentos(int id, const QByteArray &esperado);
    // The NFe element of a saved file, as its bytes stand.
    static QByteArray elementoNFe(const QByteArray &xml);
    QString pastaXML() const { return pasta.path() + QStringLiteral("/"); }

    // The store's database: the test database's main connection, unless a test on another database sets
    // `conexaoLoja` before SetUp.
    platform::db::Connection &loja();
    platform::db::Connection *conexaoLoja = nullptr;

    QTemporaryDir pasta;
    QTemporaryDir programa;
    TestPki pki;
    std::unique_ptr<SefazStandIn> sefaz;
    QString programaAnterior;
};

} // namespace tavil::test::nfce
