#pragma once

#include <memory>
#include <vector>

#include <QDate>
#include <QString>
#include <QTime>

// The client of the acquirer's conciliation API for one merchant code: whether the store granted access,
// the request of the grant, and the download of a day's statement stored under the program folder.
namespace tavil::shared::acquirer {

enum TRetorno_ConcessaoAcesso { tretAcesso_Autorizado = 0, tretAcesso_EMail = 1, tretAcesso_Erro = 2 };

struct TAccessRequestHistory
{
    QString ActionDate;
    QString ActionType;
};

class TConsulta_ConcessaoAcesso
{
public:
    QString CurrentAccessStatus; // "Allowed" when the access is granted
    std::vector<TAccessRequestHistory> AccessRequestHistory;

    // Fills the object from the answer; a text that is not a JSON object raises std::runtime_error.
    void LerJson(const QByteArray &texto);
    QString AsJson() const;
};

class TStone_Conciliacao
{
public:
    explicit TStone_Conciliacao(const QString &sStone_Code);

    std::unique_ptr<TConsulta_ConcessaoAcesso> ConsultarConcessaoAcesso(const QDate &dtHistoricoDesde);
    TRetorno_ConcessaoAcesso ConcessaoAcesso();
    // Downloads (gzip, unpacked in memory up to the installation's limit) and stores the day's statement.
    bool ExtratoAgenda(const QDate &dtDia);

    static QString NomeArquivoXML(const QDate &dtDia);
    // Stores a well-formed XML text as the day's file (replacing it); raises std::runtime_error with the
    // parser's message for a text that is not XML. Answers whether the file exists afterwards.
    static bool SalvarXML(const QDate &dtDia, const QString &sXML);
    static QTime HoraDispon_Arquivo();
    static QString Msg_HoraDispon();

    // The failure text, "." appended when it does not end with one.
    QString ErrorMessage() const;
    const QString &RetornoEnvio() const { return sRetornoEnvio; }

private:
    enum class Tipo { Consulta = 0, Concessao = 1, Arquivo = 2 };
    QString GetUrl(Tipo tipo) const;
    bool EnviarRequisicao(Tipo tipo, const QString &sParametros);
    static bool SalvarBytesXML(const QDate &dtDia, const QByteArray &bytes, const char *codificacao);
    static QString PastaConciliacao();
    static QString Msg_SemPermissaoPasta();

    QString FsStone_Code;
    QString sRetornoEnvio;
    QString sErrorMessage;
    QByteArray m_extratoAberto; // the last download, unpacked
};

} // namespace tavil::shared::acquirer
