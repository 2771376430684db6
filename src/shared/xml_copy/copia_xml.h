#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "shared/xml_copy/padroes_copia_xml.h"
#include "shared/xml_copy/regras_copia_xml.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::archive {
class ZipWriter;
}

namespace tavil::shared {

// A copy that could not be completed: the cause, in words for the user.
class ErroCopiaXml : public std::runtime_error
{
public:
    explicit ErroCopiaXml(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {
    }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

struct TOpcoesCopiaXml
{
    TModelosCopiaXml modelos;
    bool porNumero = false;
    QDate dataInicial, dataFinal;
    QString numeroInicial, numeroFinal; // digits
    QString serie;                      // empty: every series
    bool dataAutorizacao = false;       // NF-e and NFC-e by their authorisation date
    bool compacta = true;               // one zip per kind; otherwise one folder per kind
    bool enviaEmail = false;            // the summary and the zips to NFE-CC_EMAIL
    QString arquivoEscolhido;           // the summary's file as the save dialog gave it
    QString pastaXml;                   // the XML folder (PastaXML())
};

// The fiscal XML copy: for each kind ticked (NF-e, NFC-e, CF-e SAT, CT-e, in this order) the documents of
// the period or number range (every value bound), their XML files found in the XML folder copied into
// "<output folder>/<kind><suffix>/" or zipped into "<output folder>/<kind><suffix>.zip", a summary section
// per kind with rows, the summary saved beside them and, when asked, the summary and the zips e-mailed.
// The output folder is the chosen file's. A kind without rows writes nothing. A file found by two
// patterns of a document is taken once.
class TCopiaXml
{
public:
    TCopiaXml(platform::db::Connection &conexao, TOpcoesCopiaXml opcoes);
    ~TCopiaXml();
    TCopiaXml(const TCopiaXml &) = delete;
    TCopiaXml &operator=(const TCopiaXml &) = delete;

    // The wait popup: shown with its text, then closed (false). Optional.
    std::function<void(bool mostra, const QString &mensagem)> Aguarde;

    // Runs the copy. Raises ErroCopiaXml (or the database's error) naming the cause; the zip being
    // written is then left out (no zip of that name remains) and nothing is e-mailed.
    void Executa();

    // The documents the kind's query reads.
    QList<TDocumentoCopiaXml> Documentos(TTipoCopiaXml tipo) const;

    // Takes one file: into the kind's zip (entry named after the file, deflated) in zip mode, or copied
    // to `destino` over an existing file; then appends `linha` to the summary. A missing source adds
    // nothing.
    void CopiaArquivoXml(const QString &origem, const QString &destino, const QString &linha);

    QString Sufixo() const;
    QString ArquivoResumo() const;
    const QStringList &Resumo() const { return m_resumo; }
    // The zips (zip mode) or folders written, in the order of the kinds.
    const QStringList &Saidas() const { return m_saidas; }

private:
    void CopiaTipo(TTipoCopiaXml tipo);
    void GravaResumo() const;
    void EnviaEmail() const;
    QString PastaSaida() const;
    QString Ambiente(TTipoCopiaXml tipo) const;

    platform::db::Connection &m_conexao;
    TOpcoesCopiaXml m_opcoes;
    QStringList m_resumo;
    QStringList m_saidas;
    std::unique_ptr<platform::archive::ZipWriter> m_zip;
    QSet<QString> m_tomados; // the files the kind being written took
};

// The folder the save dialog starts in: "CopiaXMLs" in the program folder, created when missing.
QString PastaInicialCopiaXml();

} // namespace tavil::shared
