#pragma once

#include <functional>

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

// The authority's answer to the status query of one access key (the NF-e consultation service).
struct TSituacaoAutoridade
{
    bool Respondeu = false; // false: no answer came (no connection, no certificate); `Falha` says why
    QString Falha;
    int cStat = 0;
    QString xMotivo;
    QString digVal; // of the authorisation protocol the authority holds
};

// What makes a supplier's NF-e count as its authorised document, asked by the purchase's intake: (a) the
// signature verifies, (b) the authority's protocol travels with it, of its own key, with cStat 100 or 150
// and its digVal equal to the signature's digest, (c) a production store takes only a production document
// (tpAmb 1), and (d) where the store is online the authority's status query answers authorised with the
// same digest. Without `Conferir` the intake only reports what casts doubt on the document, as before.
struct TConferenciaAutorizacao
{
    bool Conferir = false;
    bool LojaEmProducao = false;
    // The status query of a key in the document's environment (`producao`: tpAmb 1); empty: the store is
    // offline (the query is not made).
    std::function<TSituacaoAutoridade(const QString &chave, bool producao)> ConsultaSituacao;
};

struct TEntradaXml
{
    bool Aceito = false;
    QString Erro;         // why it was refused (empty when accepted)
    // With the authorisation checked: why the document is not the issuer's authorised one (empty: it is).
    // Without it, these findings are among the Avisos.
    QStringList Falhas;
    bool Verificado = false; // accepted, the authorisation checked, and no failure
    QStringList Avisos;   // the findings that did not refuse it
    QByteArray Bytes;     // the file exactly as received
    QString Texto;        // the document as text, for the readers (UTF-8, without BOM)
    QString Raiz;         // local name of the root element
    QString Versao;       // "versao" of infNFe / infCte (empty for a declaration)
    QString Chave;        // the 44-digit access key (empty for a declaration)
    QString CNPJEmitente; // issuer's CNPJ or CPF, digits only

    // "Atenção: " and the failures and findings, one a line; empty when there are none.
    QString Aviso() const;
};

// Checks `bytes` as a document of `tipo`. `pastaSchemas` is the folder of the layout's schema package
// (the one the NF-e issuing uses); a missing schema file is a warning, never a refusal.
// With `autorizacao.Conferir` (NF-e only) the authorisation is checked as TConferenciaAutorizacao says.
TEntradaXml RecebeXmlExterno(const QByteArray &bytes, TTipoXmlExterno tipo, const QString &pastaSchemas,
                             const TConferenciaAutorizacao &autorizacao = {});

// The same for a file: a file larger than the limit is refused without being read whole.
TEntradaXml RecebeArquivoXmlExterno(const QString &arquivo, TTipoXmlExterno tipo, const QString &pastaSchemas,
                                    const TConferenciaAutorizacao &autorizacao = {});

// The local name of the file's document element, read without network, DTD or entities (a file with a DTD,
// larger than the limit, unreadable or not XML gives empty).
QString NomeRaizArquivoXml(const QString &arquivo);

} // namespace tavil::fiscal
