#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The intake of a fiscal XML that comes from outside (a supplier's NF-e, a carrier's CT-e, a customs
// broker's import declaration): read once, without network, DTD or entity loading, and checked before any
// of its values is used. What makes the document unusable refuses it; what only casts doubt on it (a
// signature broken by re-serialising, a schema finding) is reported as a warning and the document is
// loaded.
namespace tavil::fiscal {

enum class TTipoXmlExterno {
    NFe,                 // NFe or nfeProc, layouts 3.10 and 4.00
    CTe,                 // CTe or cteProc, layouts 3.00 and 4.00
    DeclaracaoImportacao // ListaDeclaracoes
};

// The largest file taken in.
constexpr qint64 TamanhoMaximoXmlExterno = 20LL * 1024 * 1024;

struct TEntradaXml
{
    bool Aceito = false;
    QString Erro;         // why it was refused (empty when accepted)
    QStringList Avisos;   // the findings that did not refuse it
    QByteArray Bytes;     // the file exactly as received
    QString Texto;        // the document as text, for the readers (UTF-8, without BOM)
    QString Raiz;         // local name of the root element
    QString Versao;       // "versao" of infNFe / infCte (empty for a declaration)
    QString Chave;        // the 44-digit access key (empty for a declaration)
    QString CNPJEmitente; // issuer's CNPJ or CPF, digits only

    // "Atenção: " and the findings, one a line; empty when there are none.
    QString Aviso() const;
};

// Checks `bytes` as a document of `tipo`. `pastaSchemas` is the folder of the layout's schema package
// (the one the NF-e issuing uses); a missing schema file is a warning, never a refusal.
TEntradaXml RecebeXmlExterno(const QByteArray &bytes, TTipoXmlExterno tipo, const QString &pastaSchemas);

// The same for a file: a file larger than the limit is refused without being read whole.
TEntradaXml RecebeArquivoXmlExterno(const QString &arquivo, TTipoXmlExterno tipo,
                                    const QString &pastaSchemas);

// The local name of the file's document element, read without network, DTD or entities (a file with a DTD,
// larger than the limit, unreadable or not XML gives empty).
QString NomeRaizArquivoXml(const QString &arquivo);

} // namespace tavil::fiscal
