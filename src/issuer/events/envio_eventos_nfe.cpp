/*
 * Sends the correction letter and the cancellation of an authorised NF-e and reports to the user
 * how each ended. Both functions follow one path: they refuse a document whose status is not
 * "100", check the length of the cleaned text, send, and return an outcome the caller can act on.
 * The letter's event is built and recorded here, while the cancellation is handed to
 * fiscal::CancelaNFe and followed by a status query. Refusals are shown through MostraMensagem
 * before returning, except when the supervisor's password is not given.
 */
#include "issuer/events/envio_eventos_nfe.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/issuing/cancela_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/consulta_situacao_nfe.h"
#include "fiscal/issuing/eventos_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/fiscal_events.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;
using shared::MostraMensagem;

namespace {

// The next sequence for this key is the highest stored one plus 1: letters 1 and 2 give 3. With no
// letters max() yields a NULL row, which counts as 0 and gives 1. An unconfirmed letter is not
// stored, so its sequence is used again by the next attempt.
int proximaSequenciaCCe(platform::db::Connection &conexao, const QString &chave)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, QStringLiteral("select max(NSEQEVENTO) from V_NFE_CCE where ID_NFE = :CHAVE"), &t);
    q.param(QStringLiteral("CHAVE")).setString(chave);
    q.open();
    return (q.eof() || q.field(0).isNull() ? 0 : q.field(0).asInteger()) + 1;
}

// The component keeps the registered letter under its events folder; the letter's printing and e-mail look
// for "<LOG|Log>/110110<key><seq>-procEventoNFe.xml" under the XML folder (installations name the folder
// either way, and names here tell case apart): a copy goes under both.
void CopiaCartaParaImpressao(const QString &arquivo, const QString &chave, int sequencia)
{
    // Without a source file there is nothing to copy, and the function returns quietly because the
    // letter is already registered and recorded by then.
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    QString pasta = shared::PastaXML();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The sequence takes at least two digits, so letter 3 ends the number part with "03".
    const QString nome = QStringLiteral("110110") + chave +
                         QString::number(sequencia).rightJustified(2, QLatin1Char('0')) +
                         QStringLiteral("-procEventoNFe.xml");
    for (const QString &sub : {QStringLiteral("LOG/"), QStringLiteral("Log/")}) {
        QDir().mkpath(pasta + sub);
        // A copy already present is kept. Where the file system ignores case both names are one
        // folder, and this test skips the second copy.
        if (!QFile::exists(pasta + sub + nome))
            QFile::copy(arquivo, pasta + sub + nome);
    }
}

} // namespace

TDesfechoEventoNFe EnviaCartaCorrecao(platform::db::Connection &conexao, const TLinhaNFe &linha,
                                      const QString &correcao)
{
    fiscal::TFscNFe nfe;
    fiscal::ConfiguraComponenteNFe(nfe, fiscal::TfscModeloDF::moNFe, conexao);
    shared::SincronizaGeradorCCe();
    if (linha.status.trimmed() != QLatin1String("100")) {
        MostraMensagem(
            QStringLiteral("Atenção:\r\rNFe não autorizada, não é possível enviar Carta de Correção "
                           "Eletrônica.\rEncontre a Nota Fiscal correta."),
            MessageKind::Information);
        return TDesfechoEventoNFe::Recusado;
    }
    const QString limpa = shared::TiraCaracteresEspeciais(correcao);
    // The limits apply to the cleaned text, which is what the event carries: 16 typed characters
    // that lose two in cleaning count as 14 and are refused.
    if (limpa.size() < 15 || limpa.size() > 1000) {
        MostraMensagem(QStringLiteral("Atenção:\r\rA Correção deve possuir no mínimo 15 e no máximo 1000 "
                                      "caracteres\rCorrija e tente novamente."),
                       MessageKind::Information);
        return TDesfechoEventoNFe::TextoInvalido;
    }
    const QString chave = linha.chave.trimmed();
    // The value drawn for this batch is the letter's id (another station may draw the next one meanwhile).
    const int valor = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_NFE_CCE_ID"), 1);
    const QString lote = fiscal::LoteEventoNFe(valor, QDate::currentDate());
    // Read from the table and not from the generator: the sequence counts letters of this one
    // NF-e, while the drawn value runs across all of them.
    const int sequencia = proximaSequenciaCCe(conexao, chave);

    // Leaves the new event as the only item, which the reading of the answer through front()
    // relies on.
    nfe.EventoNFe.Evento.clear();
    fiscal::TInfEvento &ev = nfe.EventoNFe.New().InfEvento;
    ev.chNFe = chave;
    ev.setcOrgao(chave.left(2).toInt());
    ev.CNPJ = fiscal::DocumentoEmitenteEvento(chave, fiscal::DocumentoEmitente(conexao));
    ev.dhEvento = platform::TDateTime::now();
    ev.tpEvento = fiscal::TfscTpEvento::teCCe;
    ev.nSeqEvento = sequencia;
    ev.versaoEvento = QStringLiteral("1.00");
    ev.detEvento.xCorrecao = limpa;
    ev.detEvento.setxCondUso(QString());
    nfe.EnviarEvento(lote.toLongLong());

    const fiscal::TRetInfEvento &r = nfe.EventoNFe.Evento.front().RetInfEvento;
    // Both 135 and 155 count as registered. Any other code returns before the insert, so a refused
    // letter leaves no row and the value drawn for it is not used by a later letter.
    if (r.cStat != 135 && r.cStat != 155) {
        MostraMensagem(
            QStringLiteral("Atenção:\r\rCarta de Correção Eletrônica não confirmada.\r\r        ") +
                QString::number(r.cStat) + QStringLiteral("\r        ") + r.xMotivo +
                QStringLiteral("\r\rCorrija conforme mensagem apresentada e tente novamente."),
            MessageKind::Information);
        return TDesfechoEventoNFe::NaoConfirmado;
    }
    // Opened after the answer has arrived, so this function keeps no write transaction open during
    // the transmission.
    Transaction t(conexao);
    Query i(conexao,
            QStringLiteral("insert into TB_NFE_CCE (ID_CORRECAO, ID_REGISTRO, ID_LOTE, DH_EV, NSEQEVENTO, "
                           "PROTOCOLO, STATUS, STATUS_DES, DH_AUT, CORRECAO_D) values (:ID_CORRECAO, "
                           ":ID_REGISTRO, :ID_LOTE, :DH_EV, :NSEQEVENTO, :PROTOCOLO, :STATUS, :STATUS_DES, "
                           ":DH_AUT, :CORRECAO_D)"),
            &t);
    i.param(QStringLiteral("ID_CORRECAO")).setInteger(valor);
    i.param(QStringLiteral("ID_REGISTRO")).setInteger(linha.idRegistro);
    i.param(QStringLiteral("ID_LOTE")).setString(lote);
    i.param(QStringLiteral("DH_EV")).setDateTime(fiscal::SemMilissegundos(ev.dhEvento.toDateTime()));
    i.param(QStringLiteral("NSEQEVENTO")).setInteger(sequencia);
    i.param(QStringLiteral("PROTOCOLO")).setString(r.nProt);
    i.param(QStringLiteral("STATUS")).setString(QString::number(r.cStat));
    i.param(QStringLiteral("STATUS_DES")).setString(r.xMotivo.left(150));
    i.param(QStringLiteral("DH_AUT")).setDateTime(fiscal::SemMilissegundos(r.dhRegEvento.toDateTime()));
    // The row keeps the text as typed, whereas the event carried the cleaned one, so the two can
    // differ.
    i.param(QStringLiteral("CORRECAO_D")).setString(correcao);
    i.execute();
    t.commit();
    // Runs after the commit, so trouble with the copies cannot undo the record of a registered
    // letter.
    CopiaCartaParaImpressao(r.NomeArquivo, chave, sequencia);
    MostraMensagem(QStringLiteral("Concluído!"), MessageKind::Information);
    return TDesfechoEventoNFe::Gravado;
}

TDesfechoEventoNFe ProcessaCancelamento(platform::db::Connection &conexao, const TLinhaNFe &linha,
                                        const QString &justificativa, const TSenhaSupervisor &senhaSupervisor)
{
    if (linha.status.trimmed() != QLatin1String("100")) {
        MostraMensagem(QStringLiteral("Atenção:\r\rNota Fiscal não autorizada, não é possível Cancelar."),
                       MessageKind::Information);
        return TDesfechoEventoNFe::Recusado;
    }
    const QString limpa = shared::TiraCaracteresEspeciais(justificativa);
    // Only the length is judged on the cleaned text; CancelaNFe is given the justification as
    // typed.
    if (limpa.size() < 15 || limpa.size() > 255) {
        MostraMensagem(QStringLiteral("Atenção:\r\rA Justificativa deve possuir no mínimo 15 e no máximo 255 "
                                      "caracteres\rCorrija e tente novamente."),
                       MessageKind::Information);
        return TDesfechoEventoNFe::TextoInvalido;
    }
    // The password is asked for only when the parameter is "S". If it is required and no function
    // was supplied, the cancellation is refused as if the password had been denied. It comes after
    // the text check, so nobody is asked for a password over a text that would be rejected.
    if (shared::LeParametro(conexao, QStringLiteral("NFE_SENHA_CANCELAMENTO")).trimmed() ==
            QLatin1String("S") &&
        !(senhaSupervisor && senhaSupervisor()))
        return TDesfechoEventoNFe::Recusado;
    bool cancelou = false;
    // Errors in this block are turned into a message and the outcome Falhou, whereas in
    // EnviaCartaCorrecao they leave the function as exceptions.
    try {
        cancelou = fiscal::CancelaNFe(conexao, linha.idNFVenda, justificativa, fiscal::TfscModeloDF::moNFe);
        // Prescriptions tied to the sale are released only once the cancellation is confirmed;
        // until then the document still holds them.
        if (cancelou)
            shared::LiberaReceitasOticasDoDocumento(conexao, linha.idNFVenda);
    } catch (const std::exception &e) {
        const QString texto = fiscal::TextoErroNFe(e);
        // Two wordings of the wrong-password error are recognised and replaced by one text that
        // says it is the certificate's password, not the supervisor's.
        if (texto.contains(QStringLiteral("Senha informada está errada")) ||
            texto.contains(QStringLiteral("senha está errada")))
            MostraMensagem(QStringLiteral("Senha do certificado informada é inválida! Verifique!"),
                           MessageKind::Information);
        else
            MostraMensagem(texto, MessageKind::Information);
        return TDesfechoEventoNFe::Falhou;
    }
    QString situacao;
    // The query runs after a refused cancellation as well as after a confirmed one, but not after
    // an exception. Its result does not change the outcome returned, and being outside the try
    // block, its own exceptions reach the caller.
    fiscal::ConsultaSituacaoNFe(conexao, linha.chave, linha.idNFVenda, fiscal::TfscModeloDF::moNFe, situacao);
    return cancelou ? TDesfechoEventoNFe::Gravado : TDesfechoEventoNFe::NaoConfirmado;
}

} // namespace tavil::issuer
