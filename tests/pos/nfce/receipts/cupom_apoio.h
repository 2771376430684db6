#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "fiscal/nfe/model/nfe_document_tree.h"

// Texts in the failures as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tavil::test {
class CupsTestServer;
}

// What the receipt tests share: a recorded sale with its NFC-e signed by the test certificate and stored
// in a temporary XML folder, the station file, the parameters and a record of what was printed.
namespace tavil::testes::cupom {

inline constexpr int kVenda = 321;
inline const QString kFila = QStringLiteral("Termica80");

struct Ambiente
{
    Ambiente();
    ~Ambiente();

    QTemporaryDir pasta;
    QString ini;
    QStringList impressos; // "queue|copies|pages|first page's name"
    QStringList vistos;
    QStringList textos; // the text dump of every printed report, in order
    // The texts drawn over each other on every receipt printed or shown (none, checked at the end).
    QStringList sobreposicoes;
    QString chave;
    QString qrCode; // the one of the stored file

    void Parametro(const QString &nome, const QString &valor);
    void Estacao(const QString &chave, const QString &valor);
    // The sale, its TB_NFE row of `status` and its signed file (`tpEmis` 9: offline contingency, without
    // protocol unless `comProtocolo`).
    void Venda(const QString &status, bool contingencia = false, bool comProtocolo = true,
               void (*ajuste)(fiscal::TNFe &) = nullptr);
    void GravaXml(const QString &xml);
    QString Xml() const;
    QString Pdf(const QString &subpasta = QStringLiteral("PDF")) const;
    void EntraContingencia();
    void Emitente(const QByteArray &logo = {});
    void Sql(const QString &sql);
};

// A test with the station's printer queue on a private scheduler (skipped where cupsd is not installed)
// and a fresh Ambiente.
class TesteComFila : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override { amb.reset(); }

    static test::CupsTestServer &Cups();
    std::unique_ptr<Ambiente> amb;
};

} // namespace tavil::testes::cupom
