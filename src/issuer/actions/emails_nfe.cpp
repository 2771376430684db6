/*
 * Composes the e-mails of an NF-e and hands them over for sending. EnviaEmailNFe picks the path by
 * a row's status: an authorised one has its PDFs produced and goes through
 * fiscal::EnviaNotaPorEmail, a "101" one goes to EnviaCancelamentoPorEmail, the rest get a
 * message. The cancellation, correction-letter and whole-list senders read customer and issuer in
 * short read-only transactions, fill a TEmailData and pass it to shared::TEmail with the
 * customer's id. Nothing is kept here between calls.
 */
#include "issuer/actions/emails_nfe.h"

#include "fiscal/danfe/form/form_danfe_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/envio_nfe_mensagens.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "issuer/actions/acoes_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/xml_backup.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/messaging/email_lists.h"

namespace tavil::issuer {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// One V_NFE row as the senders need it. The defaults stand for "not found": `achou` stays false
// and `idCliente` stays -1, which is also the value for a note without a customer.
struct TNFeEmail
{
    bool achou = false;
    QString status, chave, protocolo, numero, serie;
    int idCliente = -1;
};

// Number or series without leading zeros or outer blanks, for the message text: "000123" gives
// "123". Text that is not a whole number, empty included, fails the conversion and comes back only
// trimmed.
QString semZeros(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : texto.trimmed();
}

// With no row for the sale id the default TNFeEmail is returned, so callers test `achou`. Status
// and key are trimmed because one is compared exactly and the other becomes part of file names;
// number and series are left to semZeros.
TNFeEmail leNFe(platform::db::Connection &conexao, int idNFVenda)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(
        conexao,
        QStringLiteral("select STATUS, ID_NFE, PROTOCOLO, NF_NUMERO, NF_SERIE, ID_CLIENTE from V_NFE where "
                       "ID_NFVENDA = :ID"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    TNFeEmail n;
    if (q.eof())
        return n;
    n.achou = true;
    n.status = q.field(0).asString().trimmed();
    n.chave = q.field(1).asString().trimmed();
    n.protocolo = q.field(2).asString().trimmed();
    n.numero = q.field(3).asString();
    n.serie = q.field(4).asString();
    // A null customer becomes -1, a value on which leCliente returns without asking the database.
    n.idCliente = q.field(5).isNull() ? -1 : q.field(5).asInteger();
    return n;
}

QString nomeEmitente(platform::db::Connection &conexao)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, QStringLiteral("select first 1 NOME from V_EMITENTE"), &t);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// The customer's name and addresses: EMAIL_NFE, else EMAIL_CONT, then its further ones and its active
// other contacts'.
struct TClienteEmail
{
    // `emailNFe` keeps EMAIL_NFE alone, apart from `enderecos`, because EnviaTodosPorEmail refuses
    // a customer without it and must not fall back to the contact address.
    QString nome, enderecos, emailNFe;
};
// `completa` false stops at the one address taken from V_CLIENTES; true has EmailsCliente work on
// `enderecos` as well. A negative id gives an empty record at once.
TClienteEmail leCliente(platform::db::Connection &conexao, int idCliente, bool completa)
{
    TClienteEmail c;
    if (idCliente < 0)
        return c;
    {
        Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        Query q(conexao,
                QStringLiteral("select NOME, EMAIL_NFE, EMAIL_CONT from V_CLIENTES where ID_CLIENTE = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idCliente);
        q.open();
        if (!q.eof()) {
            c.nome = q.field(0).asString().trimmed();
            c.emailNFe = q.field(1).asString().trimmed();
            c.enderecos = c.emailNFe.isEmpty() ? q.field(2).asString().trimmed() : c.emailNFe;
        }
    }
    // Runs after the block above has closed its query and transaction, so that read is over before
    // EmailsCliente uses the same connection.
    if (completa)
        shared::EmailsCliente(c.enderecos, conexao, false, idCliente);
    return c;
}

QString rodape(const fiscal::TTextosEnvioNFe &t)
{
    return QStringLiteral("Este e-mail foi criado pelo sistema Tavil PRO - ") + t.fabricante +
           QStringLiteral(".\n") + t.siteFabricante;
}

QString textoPortal(const fiscal::TTextosEnvioNFe &t)
{
    return QStringLiteral("Para verificar a autorização da SEFAZ referente a nota acima mencionada, acesse o "
                          "site da Secretaria de Fazenda do Estado ou \nacesse o site ") +
           t.portal;
}

QString nomeOuNaoInformado(const QString &nome)
{
    return nome.trimmed().isEmpty() ? QStringLiteral("Cliente não informado") : nome;
}

QString ccEmail(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("NFE-CC_EMAIL")).trimmed();
}

// The cancellation event's file: under "Log/Evento/Cancelamento" as earlier installations keep it, else in
// the events folder of the NF-e component, where this system's cancellation writes it; empty when neither.
QString eventoCancelamento(const QString &chave)
{
    // For key K the name is "110111K01-procEventoNFe.xml"; both folders are searched for this same
    // name.
    const QString nome = QStringLiteral("110111") + chave + QStringLiteral("01-procEventoNFe.xml");
    if (const QString a =
            fiscal::LocalizaArquivo(shared::PastaXML() + QStringLiteral("Log/Evento/Cancelamento/") + nome);
        !a.isEmpty())
        return a;
    // Reached only when the first folder has no match: a component is set up just to learn its
    // events folder. That path needs the "/" added before the name.
    fiscal::TFscNFe componente;
    fiscal::ConfiguraPastasComponenteNFe(componente, false);
    return fiscal::LocalizaArquivo(componente.Config().GetPathEvento(fiscal::TfscTpEvento::teCancelamento) +
                                   QLatin1Char('/') + nome);
}

} // namespace

bool EnviaCancelamentoPorEmail(platform::db::Connection &conexao, int idNFVenda, const QString &emailCopia)
{
    const TNFeEmail n = leNFe(conexao, idNFVenda);
    // Without a key there is no file name to look for, so the search is skipped; the empty
    // `evento` then leads to the refusal below.
    const QString evento = n.chave.isEmpty() ? QString() : eventoCancelamento(n.chave);
    // The status tested is the one just read from V_NFE, not the one a list shows, so a row
    // changed since the list was filled is judged by its present state. The file must exist
    // because it is the message's only attachment.
    if (!n.achou || n.status != QLatin1String("101") || evento.isEmpty()) {
        shared::MostraMensagem(
            QStringLiteral("Nota Fiscal não Cancelada ou XML não encontrado! \rNão é possível "
                           "mandar por email."),
            MessageKind::Information);
        return false;
    }
    const TClienteEmail c = leCliente(conexao, n.idCliente, true);
    const fiscal::TTextosEnvioNFe textos = fiscal::LeTextosEnvioNFe();
    shared::TEmailData dados;
    dados.EMail = c.enderecos;
    dados.EMailCC = emailCopia;
    dados.Subject = QStringLiteral("Cancelamento de Nota Fiscal Eletrônica - ") + nomeEmitente(conexao);
    dados.Body = QStringLiteral("Esta mensagem refere-se ao Cancelamento da Nota Fiscal Eletrônica de "
                                "Número/Série [") +
                 semZeros(n.numero) + QLatin1Char('/') + semZeros(n.serie) +
                 QStringLiteral("] emitida para:\nRazão Social: [") + nomeOuNaoInformado(c.nome) +
                 QStringLiteral("]\nChave de acesso: [") + n.chave + QStringLiteral("]\n\n") + rodape(textos);
    dados.Attachment = {evento};
    shared::TEmail(conexao, dados, n.idCliente);
    return true;
}

// The same folder is passed for both path arguments, so the candidates are sought under one XML
// folder before the existing ones are kept.
QStringList ArquivosCartaCorrecao(const QString &pastaXml, const QString &chave, int sequencia)
{
    return fiscal::CartaCorrecaoExistente(
        fiscal::CandidatosCartaCorrecao(pastaXml, pastaXml, chave, sequencia));
}

// A missing sale returns without a message. Otherwise the e-mail goes out whether or not files
// were found: the V_NFE_CCE row only decides whether attachments are looked for, so files without
// a recorded event are not attached.
void EnviaCartaCorrecaoPorEmail(platform::db::Connection &conexao, int idNFVenda, int sequencia,
                                const QString &emailCopia)
{
    const TNFeEmail n = leNFe(conexao, idNFVenda);
    if (!n.achou)
        return;
    const TClienteEmail c = leCliente(conexao, n.idCliente, true);
    const fiscal::TTextosEnvioNFe textos = fiscal::LeTextosEnvioNFe();
    QStringList anexos;
    {
        Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        Query q(
            conexao,
            QStringLiteral("select NSEQEVENTO from V_NFE_CCE where ID_NFE = :CHAVE and NSEQEVENTO = :SEQ"),
            &t);
        q.param(QStringLiteral("CHAVE")).setString(n.chave);
        q.param(QStringLiteral("SEQ")).setInteger(sequencia);
        q.open();
        const QString pasta = shared::PastaXML();
        for (; !q.eof(); q.next())
            anexos << ArquivosCartaCorrecao(pasta, n.chave, sequencia);
    }
    shared::TEmailData dados;
    dados.EMail = c.enderecos;
    dados.EMailCC = emailCopia;
    dados.Subject = QStringLiteral("Carta de Correção Eletrônica - ") + nomeEmitente(conexao);
    dados.Body = QStringLiteral("Esta mensagem refere-se a Carta de Correção Eletrônica referente a NFe de "
                                "Número/Série [") +
                 semZeros(n.numero) + QLatin1Char('/') + semZeros(n.serie) +
                 QStringLiteral("] emitida para:\nRazão Social: [") + nomeOuNaoInformado(c.nome) +
                 QStringLiteral("]\nChave de acesso: [") + n.chave + QStringLiteral("]\nProtocolo: [") +
                 n.protocolo + QStringLiteral("]\n\n") + textoPortal(textos) + QStringLiteral("\n\n") +
                 rodape(textos);
    dados.Attachment = anexos;
    shared::TEmail(conexao, dados, n.idCliente);
}

void EnviaEmailNFe(platform::db::Connection &conexao, const TLinhaNFe &linha)
{
    if (StatusAutorizado(linha.status)) {
        {
            // The DANFE and letters are produced before EnviaNotaPorEmail is called, and this
            // block destroys the form before the sending starts.
            fiscal::TFormDanfeNFe danfe(conexao);
            danfe.NFe_ImprimeDanfe(linha.idNFVenda, true, false);
            // The sequence numbers are collected first so that the query and its transaction are
            // closed before NFe_ImprimeCCe is called for each of them.
            QList<int> sequencias;
            {
                Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
                Query q(conexao,
                        QStringLiteral("select tnc.NSEQEVENTO from TB_NFE_CCE tnc inner join TB_NFE tne on "
                                       "tnc.ID_REGISTRO = tne.ID_REGISTRO where tne.ID_NFVENDA = :ID"),
                        &t);
                q.param(QStringLiteral("ID")).setInteger(linha.idNFVenda);
                q.open();
                for (; !q.eof(); q.next())
                    if (!q.field(0).isNull())
                        sequencias << q.field(0).asInteger();
            }
            for (int s : sequencias)
                danfe.NFe_ImprimeCCe(linha.idNFVenda, true, false, false, s);
        }
        fiscal::EnviaNotaPorEmail(conexao, linha.idNFVenda, ccEmail(conexao), fiscal::TfscModeloDF::moNFe,
                                  false, true);
    } else if (linha.status.trimmed() == QLatin1String("101")) {
        // The return value needs no check, since a refusal has already been shown by the called
        // function. A standard exception becomes a message box here instead of reaching the
        // caller.
        try {
            EnviaCancelamentoPorEmail(conexao, linha.idNFVenda, ccEmail(conexao));
        } catch (const std::exception &e) {
            shared::CaixaMensagem(QString::fromUtf8(e.what()), QStringLiteral("Atenção"),
                                  platform::MbOk | platform::MbIconInformation);
        }
    } else {
        shared::MostraMensagem(MensagemNaoAutorizada(linha), MessageKind::Information);
    }
}

bool EnviaTodosPorEmail(platform::db::Connection &conexao, const QList<TLinhaNFe> &linhas, int atual)
{
    auto atencao = [](const char *texto) {
        shared::CaixaMensagem(QString::fromUtf8(texto), QStringLiteral("Atenção"), platform::MbOk);
        return false;
    };
    // 30 rows pass, 31 are refused; every listed row counts, including unauthorised ones that
    // would add no XML.
    if (linhas.size() > 30)
        return atencao("Essa função permite enviar os XML até 30 registros.");
    // An index outside the list, which covers an empty list too, ends without a message; the check
    // must precede the `at(atual)` below.
    if (atual < 0 || atual >= linhas.size())
        return false;
    const int idCliente = linhas.at(atual).idCliente;
    const QString pasta = shared::PastaXML();
    QString chaves;
    QStringList anexos;
    for (const TLinhaNFe &l : linhas) {
        // The customer is compared before the status, so one row of another customer refuses the
        // whole send even if that row is not authorised.
        if (l.idCliente != idCliente)
            return atencao("Na seleção existe clientes diferentes, não é possível enviar os e-mails.");
        if (StatusAutorizado(l.status)) {
            // The key goes into the body before the file is looked for: with 3 authorised rows and
            // 2 XMLs on disk the text lists 3 keys and the message carries 2 attachments.
            chaves += l.chave + QStringLiteral(" \n");
            // a missing file would fail the whole send: only the XMLs on disk go, found where the issue
            // keeps them ("log/NFe") as under the older "Log/NFe"
            const QString xml = fiscal::LocalizaArquivo(pasta + QStringLiteral("Log/NFe/") + l.chave +
                                                        QStringLiteral("-nfe.xml"));
            if (!xml.isEmpty())
                anexos << xml;
        }
    }
    // `false` leaves out the further contacts, as this e-mail goes to EMAIL_NFE only. A negative
    // id comes back empty and meets the refusal below.
    const TClienteEmail c = leCliente(conexao, idCliente, false);
    if (c.emailNFe.isEmpty())
        return atencao("E-mail não informado no cadastro do cliente selecionado.");
    const fiscal::TTextosEnvioNFe textos = fiscal::LeTextosEnvioNFe();
    shared::TEmailData dados;
    dados.EMail = c.emailNFe;
    dados.EMailCC = ccEmail(conexao);
    dados.Subject = fiscal::AssuntoEmailNFe(nomeEmitente(conexao));
    dados.Body = QStringLiteral("Esta mensagem refere-se as Nota Fiscais Eletrônicas com as chaves \n") +
                 chaves + QStringLiteral("\n") + textoPortal(textos) + QStringLiteral("\n\n") +
                 rodape(textos);
    dados.Attachment = anexos;
    shared::TEmail(conexao, dados, idCliente);
    return true;
}

} // namespace tavil::issuer
