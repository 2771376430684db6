#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include "shared/xml_copy/copia_xml.h"

namespace tavil::test::copia_xml {

// The keys of the fixture's documents (the files of xml/ carry them).
inline const QString kNFeAutorizada =
    QStringLiteral("42240311222333000181550010000001011000001017"); // 101, 100
inline const QString kNFeCancelada =
    QStringLiteral("42240311222333000181550010000001021000001027"); // 102, 101
inline const QString kNFeDenegada =
    QStringLiteral("42240311222333000181550010000001031000001037"); // 103, 110
inline const QString kNFeInutilizada =
    QStringLiteral("42241122233300018155001000000104000000104"); // 104, 102
inline const QString kNFCeAutorizada =
    QStringLiteral("42240311222333000181650010000002011000002017"); // 201, 100
inline const QString kNFCeCancelada =
    QStringLiteral("42240311222333000181650010000002021000002027"); // 202, 135
inline const QString kNFCeInutilizada =
    QStringLiteral("42241122233300018165001000000203000000203"); // 203, 102
inline const QString kCFeAutorizado =
    QStringLiteral("42240311222333000181590000000003011000003017"); // 301, 06000
inline const QString kCFeCancelado =
    QStringLiteral("42240311222333000181590000000003021000003027"); // 302, 07000
inline const QString kCFeCancelamento =
    QStringLiteral("42240311222333000181590000000003121000003127"); // its cancel
inline const QString kCTeAutorizado =
    QStringLiteral("42240311222333000181570010000004011000004017"); // 401, 100
inline const QString kCTeCancelado =
    QStringLiteral("42240311222333000181570010000004021000004027"); // 402, 101

// A copy of the fixture XML tree in a temporary folder, the output folder beside it, and the documents
// of March 2024 on the test database: NF-e 101-104 (authorised, cancelled, denied, voided), NFC-e 201-203
// (authorised, cancelled, voided) and 204 (April), 205 (homologation), 206 (no file), CF-e 301-303
// (authorised, cancelled, pending), CT-e 401-402 (authorised, cancelled). Environments: production.
class Ambiente
{
public:
    Ambiente();
    ~Ambiente();

    QString pastaXml() const { return m_raiz.filePath(QStringLiteral("xml")) + QLatin1Char('/'); }
    QString pastaSaida() const { return m_raiz.filePath(QStringLiteral("saida")); }
    QString programa() const { return m_raiz.filePath(QStringLiteral("programa")); }
    // March 2024 in period mode, zip, the summary chosen as <saida>/ResumoXMLs.txt.
    shared::TOpcoesCopiaXml Opcoes(const shared::TModelosCopiaXml &modelos) const;
    void Sql(const QString &sql) const;
    void Parametro(const QString &nome, const QString &valor) const;

private:
    QTemporaryDir m_raiz;
    QString m_programaAnterior;
};

// The lines of a text file (UTF-8).
QStringList Linhas(const QString &arquivo);
QString Texto(const QString &arquivo);

} // namespace tavil::test::copia_xml
