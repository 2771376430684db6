/*
 * Sends the stored XML of a sale again to the document archive and tells the user how it went. The
 * model chooses between two paths of the same shape: read the document's status and key, refuse a
 * status that cannot be sent, ask before repeating an earlier upload, find the files by the key
 * and upload them one after the other. The key, sale id and environment kept in the object go with
 * each upload, so they must be set before EnviaArquivoXml runs. Results are collected and shown in
 * one message at the end.
 */
#include "shared/document_archive/archive_resend.h"

#include <QDate>
#include <QFile>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/access_key_check.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

const QString kNaoAutorizado = QStringLiteral("O documento não pode ser enviado pois ainda não foi autorizado.");
const QString kEnviado = QStringLiteral("XML Enviado para Notelio.");
const QString kAguarde = QStringLiteral("Aguarde, enviando XML...");

// These parameters are on at "1", not at "S"; any other value, empty included, is false.
bool Parametro(platform::db::Connection &conexao, const char *nome)
{
    return LeParametro(conexao, QString::fromLatin1(nome)).trimmed() == QLatin1String("1");
}

} // namespace

TReenvioNotelio TReenvioNotelio::Reenviar(platform::db::Connection &AConexao, const QString &AModelo,
                                          const QString &AChave, int aID_NFVenda)
{
    TReenvioNotelio r;
    r.Executa(AConexao, AModelo, AChave, aID_NFVenda);
    return r;
}

void TReenvioNotelio::Executa(platform::db::Connection &AConexao, const QString &AModelo, const QString &AChave,
                              int aID_NFVenda)
{
    m_idNFVenda = aID_NFVenda;
    // This key, given by the caller, goes with the upload; the file names are built from the key
    // read from the database.
    m_chave = AChave.trimmed();
    // Only 59 takes the CF-e path. For the rest the model is read again from the sale's row, and
    // AModelo is not used further.
    if (AModelo.trimmed() == QLatin1String("59"))
        ReenviarCFeSat(AConexao, aID_NFVenda);
    else
        ReenviarNFe(AConexao, aID_NFVenda);
}

bool TReenvioNotelio::PodeEnviar(platform::db::Connection &conexao, const QString &tabelaCancelamento,
                                 int idNFVenda)
{
    // The sale or its cancellation was stamped by an earlier upload. The cancellation rows hang on the
    // document's record (TB_NFE's, or TB_SAT's for a CF-e).
    platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    // A table name cannot be bound as a parameter, so it is put into the text; both callers pass a
    // fixed name. The columns' values do not matter, only whether a row comes back: no row means
    // no earlier upload and no question.
    platform::db::Query q(
        conexao,
        QStringLiteral("select id_nfvenda from tb_nfvenda where id_nfvenda = :id_nfvenda and envio_api is not null "
                       "union select 0 from %1 c where c.envio_api is not null and c.id_registro in "
                       "(select id_registro from tb_nfe where id_nfvenda = :id_nfvenda "
                       "union select id_registro from tb_sat where id_nfvenda = :id_nfvenda)")
            .arg(tabelaCancelamento),
        &t);
    q.param(QStringLiteral("id_nfvenda")).setInteger(idNFVenda);
    q.open();
    if (q.eof())
        return true;
    return CaixaMensagem(QStringLiteral("XML já foi enviado para Notelio, deseja enviar novamente?"),
                         QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

// True means that an upload was attempted, not that it was accepted; the outcome is in
// `resultado`. On false the user has already been told that the file is missing and `resultado` is
// unchanged, so callers must add it to their list only on true.
bool TReenvioNotelio::EnviaArquivoXml(const QString &pasta, const QString &relativo, const QString &modelo,
                                      TResultadoEnvioApi &resultado)
{
    // folders written on Windows ("LogNFCe", "logNFCe") are found whatever their case
    const QStringList achados = ArquivosDoPadrao(pasta, relativo);
    // The first match is used when several names fit. With no match the file is not opened, as the
    // test below stops at the empty list.
    QFile arquivo(achados.isEmpty() ? QString() : achados.front());
    if (achados.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) {
        MostraMensagem(QStringLiteral("Não foi possível encontrar o XML."), platform::MessageKind::Information);
        return false;
    }
    const QByteArray xml = arquivo.readAll();
    // Envia, when set, takes the place of the real upload. The default call waits for the answer,
    // which is what keeps the uploads of one document in order.
    resultado = Envia ? Envia(xml, m_chave, m_idNFVenda, m_producao, modelo)
                      : TThreadEnviaDadosApi::EnviaAguardando(
                            xml, m_chave, m_idNFVenda, m_producao, modelo,
                            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    return true;
}

void TReenvioNotelio::Informa(const QList<TResultadoEnvioApi> &resultados) const
{
    // Nothing was uploaded, and the message about the missing file has already been shown.
    if (resultados.isEmpty())
        return;
    QStringList falhas;
    // Equal reasons are shown once: a document and its event refused for the same cause give one
    // line. A single refusal is enough to replace the success message, even if the other file was
    // accepted.
    for (const TResultadoEnvioApi &r : resultados)
        if (r.situacao != TResultadoEnvioApi::Situacao::Aceito && !falhas.contains(r.motivo))
            falhas << r.motivo;
    if (falhas.isEmpty())
        MostraMensagem(kEnviado, platform::MessageKind::Information);
    else
        MostraMensagem(QStringLiteral("O XML não foi enviado para o Notelio.\r") + falhas.join(QLatin1Char('\r')),
                       platform::MessageKind::Warning);
}

void TReenvioNotelio::ReenviarNFe(platform::db::Connection &conexao, int idNFVenda)
{
    QString status, chave, modelo;
    {
        // The block ends this transaction before the questions and uploads that follow, which can
        // take long.
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(conexao,
                              QStringLiteral("select tb_nfe.id_nfvenda, tb_nfe.id_nfe, tb_nfe.status, "
                                             "tb_nfvenda.nf_modelo from tb_nfe inner join tb_nfvenda on "
                                             "tb_nfvenda.id_nfvenda = tb_nfe.id_nfvenda "
                                             "where tb_nfe.id_nfvenda = :id_nfevenda"),
                              &t);
        q.param(QStringLiteral("id_nfevenda")).setInteger(idNFVenda);
        q.open();
        // Without a row the status stays empty, is not in the list below, and the user gets the
        // message for a document not yet authorised.
        if (!q.eof()) {
            chave = q.field(1).asString().trimmed();
            status = q.field(2).asString().trimmed();
            modelo = q.field(3).asString().trimmed();
        }
    }
    // The status also decides the files: 102 sends the one under Inu, 100 the document alone, and
    // 101, 135 and 155 the document and then its cancellation event.
    const QStringList enviaveis = {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("135"),
                                   QStringLiteral("102"), QStringLiteral("155")};
    if (!enviaveis.contains(status)) {
        MostraMensagem(kNaoAutorizado, platform::MessageKind::Information);
        return;
    }
    if (!PodeEnviar(conexao, QStringLiteral("tb_nfe_canc"), idNFVenda))
        return;
    m_producao = Parametro(conexao, "NFE-AMBIENTE") || Parametro(conexao, "NFCE_AMBIENTE");
    // The model selects the folders: 55 uses Log/NFe/ and Log/, and any other model is handled as
    // 65 under logNFCe/. A document of model 65 is thus looked for as logNFCe/NFCe/, the key and
    // -nfe.xml, below PastaXML.
    const QString chaveArquivo = ChaveNomeArquivo(chave);
    const bool nfe = modelo == QLatin1String("55");
    const QString pasta = PastaXML();
    const QString documentos = nfe ? QStringLiteral("Log/NFe/") : QStringLiteral("logNFCe/NFCe/");
    const QString eventos = nfe ? QStringLiteral("Log/") : QStringLiteral("logNFCe/");
    const QString tipo = nfe ? QStringLiteral("55") : QStringLiteral("65");
    QList<TResultadoEnvioApi> resultados;
    TResultadoEnvioApi r;
    // This status has a single file and returns here, before the wait notice is shown.
    if (status == QLatin1String("102")) {
        if (EnviaArquivoXml(pasta, eventos + QStringLiteral("Inu/") + chaveArquivo + QStringLiteral("-procInutNFe.xml"),
                            tipo, r))
            resultados << r;
        Informa(resultados);
        return;
    }
    const bool cancelada = status != QLatin1String("100");
    if (cancelada && Aguarde)
        Aguarde(true, kAguarde);
    // `r` is used for both uploads; the list keeps a copy, so the second result does not overwrite
    // the first. A missing or refused document does not hold back the event below.
    if (EnviaArquivoXml(pasta, documentos + chaveArquivo + QStringLiteral("-nfe.xml"), tipo, r))
        resultados << r;
    // the cancellation event goes after the document's upload has answered
    if (cancelada &&
        EnviaArquivoXml(pasta,
                        eventos + QStringLiteral("Evento/Cancelamento/110111") + chaveArquivo +
                            QStringLiteral("01-procEventoNFe.xml"),
                        tipo, r))
        resultados << r;
    // The notice is taken down before the final message, also when a file was not found.
    if (cancelada && Aguarde)
        Aguarde(false, QString());
    Informa(resultados);
}

void TReenvioNotelio::ReenviarCFeSat(platform::db::Connection &conexao, int idNFVenda)
{
    QString status, chave, chaveCancelamento;
    {
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        // the newest record of the sale (a cancellation adds one) and the cancellation's own key
        platform::db::Query q(conexao,
                              QStringLiteral("select first 1 s.chave, s.status, (select first 1 c.chave from "
                                             "TB_SAT_CANC c where c.id_registro = s.id_registro order by "
                                             "c.id_sat_canc desc) from TB_SAT s where s.id_nfvenda = "
                                             ":id_nfevenda order by s.id_registro desc"),
                              &t);
        q.param(QStringLiteral("id_nfevenda")).setInteger(idNFVenda);
        q.open();
        if (!q.eof()) {
            chave = q.field(0).asString().trimmed();
            status = q.field(1).asString().trimmed();
            chaveCancelamento = q.field(2).asString().trimmed();
        }
    }
    // A sale without a TB_SAT record has an empty status and stops here too.
    if (status != QLatin1String("06000") && status != QLatin1String("07000")) {
        MostraMensagem(kNaoAutorizado, platform::MessageKind::Information);
        return;
    }
    if (!PodeEnviar(conexao, QStringLiteral("TB_SAT_CANC"), idNFVenda))
        return;
    m_producao = Parametro(conexao, "NFE-AMBIENTE");
    // CF-e files are looked for below the program folder, not below PastaXML as on the other path.
    const QString pasta = platform::programFolder();
    QList<TResultadoEnvioApi> resultados;
    TResultadoEnvioApi r;
    // One file goes out for either status: 06000 sends the one under emitidos, 07000 only the one
    // under cancelados. The sale's own XML is not sent again with a cancellation.
    if (status == QLatin1String("06000")) {
        if (EnviaArquivoXml(pasta, QStringLiteral("sat/log/emitidos/cfe") + ChaveNomeArquivo(chave) +
                                       QStringLiteral(".xml"),
                            QStringLiteral("59"), r))
            resultados << r;
        Informa(resultados);
        return;
    }
    if (Aguarde)
        Aguarde(true, kAguarde);
    // the cancelled CF-e's file is named by the cancellation's key (the sale's key where none is kept)
    const QString chaveArquivo = ChaveNomeArquivo(chaveCancelamento.isEmpty() ? chave : chaveCancelamento);
    if (EnviaArquivoXml(pasta, QStringLiteral("sat/log/cancelados/cfe") + chaveArquivo + QStringLiteral(".xml"),
                        QStringLiteral("59"), r))
        resultados << r;
    if (Aguarde)
        Aguarde(false, QString());
    Informa(resultados);
}

} // namespace tavil::shared
