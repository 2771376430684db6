#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "fiscal/nfe/model/nfe_document_tree.h"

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

} // namespace tavil::testes::cupom
