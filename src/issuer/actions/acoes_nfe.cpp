/*
 * Carries out the actions on a row of the NF-e list: issuing, querying, printing, deleting and
 * sending by WhatsApp. The status predicates at the top decide which actions a row admits, and a
 * refusal is usually explained to the user in a message. Issuing and querying work through the
 * database: the fiscal routine runs first, then the row is read again, so that the caller's
 * TLinhaNFe shows the new status, key and protocol. Printing, deleting and sending leave the
 * caller's row as it is.
 */
#include "issuer/actions/acoes_nfe.h"

#include <QDir>
#include <QFile>

#include "fiscal/danfe/form/form_danfe_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/consulta_situacao_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/envio_nfe_mensagens.h"
#include "fiscal/issuing/gera_nfe.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/nfe_status_servico.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::issuer {

using platform::MessageKind;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Compares the whole code after trimming, so padding from the database does not matter and an
// empty status matches none of the codes used here.
bool umDe(const QString &status, std::initializer_list<const char *> lista)
{
    const QString s = status.trimmed();
    for (const char *c : lista)
        if (s == QLatin1String(c))
            return true;
    return false;
}

// Number 123 and series "1" give "123/1"; a row without a number gives "/1" rather than "0/1".
QString numeroSerie(const TLinhaNFe &linha)
{
    return (linha.numero ? QString::number(linha.numero) : QString()) + QLatin1Char('/') + linha.serie;
}

// The row read again after an action (kept as it was when it is gone).
void releLinha(platform::db::Connection &conexao, TLinhaNFe &linha)
{
    if (const std::optional<TLinhaNFe> nova = LeLinhaNFe(conexao, linha.idRegistro))
        linha = *nova;
}

} // namespace

bool StatusAutorizado(const QString &status)
{
    return status.trimmed() == QLatin1String("100");
}

bool StatusCancelado(const QString &status)
{
    return umDe(status, {"101", "151", "155"});
}

// Wider than authorised or cancelled: these further codes also close the note to issuing and
// deletion. Any other status, an empty one included, leaves both open.
bool StatusProcessado(const QString &status)
{
    return StatusAutorizado(status) || StatusCancelado(status) ||
           umDe(status, {"102", "110", "301", "302", "303"});
}

QString MensagemNaoAutorizada(const TLinhaNFe &linha)
{
    return QStringLiteral("Atenção:\r\rNota Fiscal não autorizada.\rNota Fiscal/Série: ") +
           numeroSerie(linha);
}

QString MensagemNaoProcessada(const TLinhaNFe &linha)
{
    return QStringLiteral("Atenção:\r\rSelecione uma Nota Fiscal não processada!\rNota Fiscal/Série: ") +
           numeroSerie(linha);
}

bool LinhaParaEmitir(const TLinhaNFe &linha)
{
    return linha.numero != 0 && !linha.serie.isEmpty() && !StatusProcessado(linha.status);
}

// Copies the note's XML in the log folder under the name of its protocol. False covers several
// cases: no key or protocol, no source file, a destination already there, or a failed copy.
bool CopiaProcNFe(const QString &pastaXml, const QString &chave, const QString &protocolo,
                  const QString &versao)
{
    if (chave.trimmed().isEmpty() || protocolo.trimmed().isEmpty())
        return false;
    // "log/" is appended directly, so pastaXml must end with a separator.
    const QString log = pastaXml + QStringLiteral("log/");
    const QString origem = log + chave.trimmed() + QStringLiteral("-nfe.xml");
    // The "0" before the version is part of the name: protocol 123 with version "4.00" gives
    // "123_v04.00-procNFe.xml".
    const QString destino =
        log + protocolo.trimmed() + QStringLiteral("_v0") + versao + QStringLiteral("-procNFe.xml");
    if (!QFile::exists(origem) || QFile::exists(destino))
        return false;
    return QFile::copy(origem, destino);
}

// Emitida means that the issuing routine ran, not that the note was authorised; the outcome is in
// linha.status after the call. mostraRecusa silences just the refusals of LinhaParaEmitir, while
// the two checks before it show their message in any case.
TDesfechoEmissao ProcessaNFe(platform::db::Connection &conexao, TLinhaNFe &linha, const QString &pastaXml,
                             const TEmissorNFe &emissor, bool mostraRecusa)
{
    // A row with no sale id skips the lookup, as there is no sale to ask about.
    if (linha.idNFVenda && shared::NotaConvertidaDeCupom(conexao, linha.idNFVenda)) {
        shared::MostraMensagem(
            QStringLiteral("Origem do documento Pré Venda Gerencial.\rEmita esta NF-e pelo "
                           "módulo de Venda"),
            MessageKind::Information);
        return TDesfechoEmissao::Interrompida;
    }
    if (linha.modelo == QLatin1String("77")) {
        shared::CaixaMensagem(
            QStringLiteral("Não é permitido cancelar venda rápida. Utilize o módulo de Venda "
                           "Rápida para isso."),
            QStringLiteral("Morvane Software e Sistemas"), platform::MbOk | platform::MbIconInformation);
        return TDesfechoEmissao::Interrompida;
    }
    if (!LinhaParaEmitir(linha)) {
        if (mostraRecusa) {
            if (linha.numero == 0 || linha.serie.isEmpty())
                shared::MostraMensagem(QStringLiteral("Selecione uma Nota Fiscal"), MessageKind::Information);
            else
                shared::MostraMensagem(MensagemNaoProcessada(linha), MessageKind::Information);
        }
        return TDesfechoEmissao::Recusada;
    }
    // A given emissor replaces the standard generation and transmission; the steps after it are
    // the same for both.
    if (emissor)
        emissor(conexao, linha.idNFVenda);
    else
        fiscal::GeraTransmiteNFe(conexao, linha.idNFVenda, fiscal::TfscModeloDF::moNFe, false);
    // Must come before the copy below: the key and protocol obtained by the issuing reach linha
    // through this reading, and without a protocol CopiaProcNFe does nothing.
    releLinha(conexao, linha);
    const QString versao = shared::LeParametro(conexao, QStringLiteral("NFE-VERSAO")).trimmed();
    // The copy is an extra whose result is ignored: a failure here does not change the outcome of
    // the issuing.
    if (versao == QLatin1String("3.10") || versao == QLatin1String("4.00"))
        CopiaProcNFe(pastaXml, linha.chave, linha.protocolo, versao);
    return TDesfechoEmissao::Emitida;
}

QString ConsultaNFe(platform::db::Connection &conexao, TLinhaNFe &linha, QString *resposta)
{
    // Narrower than StatusProcessado: rows with status 100 or 155 are still queried. An empty
    // result tells the caller that no query was made.
    if (linha.idRegistro == 0 || umDe(linha.status, {"101", "102", "110", "151", "301", "302", "303"}))
        return {};
    QString resultado;
    fiscal::ConsultaSituacaoNFe(conexao, linha.chave, linha.idNFVenda, fiscal::TfscModeloDF::moNFe, resultado,
                                resposta);
    releLinha(conexao, linha);
    // The text is built from the row just read again, so it reflects what the database holds after
    // the query.
    return TextoStatusLinha(linha);
}

void ConsultaStatusServicoNFe(platform::db::Connection &conexao, const QString &uf,
                              fiscal::TfscModeloDF modelo, QString &resposta)
{
    Q_UNUSED(uf); // the component's configuration gives the issuer's state
    fiscal::TFscNFe nfe;
    fiscal::ConfiguraComponenteNFe(nfe, modelo, conexao);
    fiscal::TNFeStatusServico &status = nfe.WebServices().StatusServico;
    // Captures status by reference, so the text is composed from the values present at the moment
    // of the call, after Executar has run or failed.
    auto texto = [&status] { return QString::number(status.cStat) + QStringLiteral(" - ") + status.xMotivo; };
    try {
        status.Executar();
        resposta = texto();
    } catch (const std::exception &e) {
        // Exceptions derived from std::exception end here; the caller learns of a failure through
        // resposta and the messages shown.
        const QString m = QString::fromUtf8(e.what());
        // The failure is recognised by its wording. The last test first replaces accents and
        // lowers the case, so "Conexão com o Servidor" matches too; the first two need the exact
        // spelling.
        if (m.contains(QStringLiteral("canais seguros")) || m.contains(QStringLiteral("secure channel")) ||
            shared::TrocaAcentos(m).toLower().contains(QStringLiteral("conexao com o servidor")))
            fiscal::OrientaCanalSeguroNFe(m);
        // Tied to the text that TDFeTransporte::Certificado raises for a wrong password: a change
        // of wording there must be repeated here. The user has already been told by the message,
        // so resposta is left empty.
        if (m.contains(QStringLiteral("Senha informada está errada")) ||
            m.contains(QStringLiteral("senha está errada"))) {
            shared::MostraMensagem(QStringLiteral("Senha do certificado informada é inválida! Verifique!"),
                                   MessageKind::Information);
            resposta.clear();
        } else {
            resposta = texto();
        }
    }
}

QString StatusServidoresNFe(platform::db::Connection &conexao)
{
    QString uf;
    {
        // The inner block ends the read transaction before the web service is called, so it is not
        // held open during the network wait. With no row, uf stays empty and the query goes on.
        Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        Query q(conexao, QStringLiteral("select first 1 UF from V_EMITENTE"), &t);
        q.open();
        if (!q.eof())
            uf = q.field(0).asString().trimmed();
    }
    QString resposta;
    ConsultaStatusServicoNFe(conexao, uf, fiscal::TfscModeloDF::moNFe, resposta);
    return resposta;
}

bool ImprimeDanfeNFe(platform::db::Connection &conexao, const TLinhaNFe &linha, bool visualizar)
{
    // Cancelled notes can be printed as well, unlike in EnviaWhatsAppNFe, which takes status 100
    // alone.
    if (!StatusAutorizado(linha.status) && !StatusCancelado(linha.status)) {
        shared::MostraMensagem(MensagemNaoAutorizada(linha), MessageKind::Information);
        return false;
    }
    fiscal::TFormDanfeNFe danfe(conexao);
    danfe.NFe_ImprimeDanfe(linha.idNFVenda, false, visualizar);
    return true;
}

// True only after the commit. A missing sale id, a processed note, a "no" from the user and a
// database failure all return false; the first and the last show no message.
bool ExcluiRegistroNFe(platform::db::Connection &conexao, const TLinhaNFe &linha)
{
    if (linha.idNFVenda == 0)
        return false;
    if (StatusProcessado(linha.status)) {
        shared::MostraMensagem(
            QStringLiteral("Nota Fiscal processada, não é permitido Excluir!\rProcedimento "
                           "Cancelado."),
            MessageKind::Information);
        return false;
    }
    if (shared::CaixaMensagem(
            QStringLiteral("Esse procedimento irá excluir o registro posicionado,\rVocê tem "
                           "certeza que deseja EXCLUIR este registro?"),
            QStringLiteral("Confirmação"),
            platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    try {
        Transaction t(conexao);
        // The rows tied to the note by ID_REGISTRO go first and the TB_NFE row, found by
        // ID_NFVENDA, goes last. All three deletions share one transaction, so they take effect
        // together or not at all.
        for (const char *sql : {"delete from TB_NFE_CCE where ID_REGISTRO = :ID",
                                "delete from TB_NFE_CANC where ID_REGISTRO = :ID"}) {
            Query q(conexao, QString::fromLatin1(sql), &t);
            q.param(QStringLiteral("ID")).setInteger(linha.idRegistro);
            q.execute();
        }
        Query q(conexao, QStringLiteral("delete from TB_NFE where ID_NFVENDA = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(linha.idNFVenda);
        q.execute();
        t.commit();
    } catch (const std::exception &) {
        // rolled back: the three rows stay, as the list does
        return false;
    }
    return true;
}

void EnviaWhatsAppNFe(platform::db::Connection &conexao, const TLinhaNFe &linha,
                      const fiscal::PerguntaCelular &pergunta)
{
    if (!StatusAutorizado(linha.status)) {
        shared::MostraMensagem(MensagemNaoAutorizada(linha), MessageKind::Information);
        return;
    }
    fiscal::EnviaNotaPorWhatsApp(conexao, linha.idNFVenda, pergunta);
}

QString TextoSobreFiscor(const QString &versao)
{
    return QStringLiteral("Este utilitário acompanha o Tavil Store, é distribuído pela Morvane Software e "
                          "Sistemas e não pode ser comercializado separadamente.\r\rMorvane Software e "
                          "Sistemas\r\rVersão ") +
           versao;
}

} // namespace tavil::issuer
