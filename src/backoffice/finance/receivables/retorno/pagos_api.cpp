/*
 * Asks a bank which boletos were paid and offers the paid ones to the receiving list.
 * ConsultaPagamentosAPI picks one of three routes of TConsulta from the bank's table row: two
 * start from a period of dates, the third from the open titles in the database. The routes share
 * one result, the state of the wait popup and the calcularJurosAgrupada switch of the context,
 * which the two period routes turn off while they work and on again before returning. A route that
 * gets through its titles ends in conclui, which fills in the history and payment form.
 */
#include "backoffice/finance/receivables/retorno/pagos_api.h"

#include <optional>
#include <vector>

#include "backoffice/finance/banks/tabela_bancos.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "backoffice/finance/receivables/retorno/conta_aberta_sql.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/stored_secret.h"

namespace tavil::backoffice::retorno {

using contas::TInclusao;
using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

// Today by the database server's clock, not the workstation's. rdb$database holds exactly one row,
// so the field is read without testing for the end.
QDate hojeServidor(Connection &c)
{
    Query q(c, QStringLiteral("select current_date from rdb$database"));
    q.open();
    return q.field(0).asDate();
}

// One query for one wallet, meant for a single route: m_res accumulates and is not reset between
// calls. It keeps references to the list, context, wallet and options, so these must outlive it.
class TConsulta
{
public:
    TConsulta(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx, const TCarteiraAPI &carteira,
              const TOpcoesAPI &op)
        : m_lista(lista), m_ctx(ctx), m_carteira(carteira), m_op(op)
    {
    }
    // Closes the popup when an exception leaves a route midway. The callback must not throw here,
    // because a destructor is noexcept by default.
    ~TConsulta() { fechaAguarde(); }

    void mostraAguarde()
    {
        if (m_op.aguarde)
            m_op.aguarde(true, QStringLiteral("Comunicando com a API..."));
        m_aguardando = true;
    }
    // May be called repeatedly: the flag makes the callback close the popup once for each
    // mostraAguarde, and not at all if it was not shown.
    void fechaAguarde()
    {
        if (m_aguardando && m_op.aguarde)
            m_op.aguarde(false, QString());
        m_aguardando = false;
    }
    void mensagem(const QString &texto)
    {
        fechaAguarde();
        shared::MostraMensagem(texto, MessageKind::Information);
    }

    // Adds valor to the total only when the list took the row. A refused document leaves m_res as
    // it was, and conclui decides by this total whether anything was received.
    void oferece(const QString &documento, const QString &nossoNumero, Currency valor, bool juros = false)
    {
        if (contas::IncluiDocumentoRecebimento(m_lista, m_ctx, documento, nossoNumero, valor, juros, Currency(),
                                               QString()) == TInclusao::Incluida)
            m_res.recebido += valor;
    }

    // The common closing: the history and payment form when something was received, and the end date kept.
    TResultadoAPI conclui(const QString &historico, const QString &parametroData, const QDate &fim)
    {
        fechaAguarde();
        m_res.executarOK = true;
        // With nothing taken the OK step still follows, but the end date is not stored, so the
        // next query proposes the same start again.
        if (m_res.recebido == Currency()) {
            shared::MostraMensagem(kNenhumaPaga, MessageKind::Information);
            return m_res;
        }
        m_res.formaPagamento = m_carteira.descConta;
        m_res.historico = historico;
        // TotalItens counts the whole list, so rows that were there before this query also rule
        // out the single-title history. With one row of document 123-01, the Inter history becomes
        // "Cred Cobrança Inter - 123-01 - " plus the client's name, cut to 100 characters.
        if (m_lista.TotalItens() == 1) {
            auto &d = m_lista.contas();
            d.first();
            m_res.historico = (historico + QStringLiteral(" - ") + d.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                               QStringLiteral(" - ") + d.fieldByName(QStringLiteral("CLIENTE")).asString())
                                  .left(100);
        }
        // Written as dd/MM/yyyy because InicioProposto parses exactly that form; with another one
        // it would fall back to today. The web-service route passes an empty name, so it stores
        // nothing.
        if (!parametroData.isEmpty())
            shared::GravaParametroFuncionario(*m_ctx.conexao, parametroData, fim.toString(QStringLiteral("dd/MM/yyyy")),
                                              QStringLiteral("Data do último recebimento consultado na API"),
                                              m_op.idFuncionario);
        return m_res;
    }

    // Empty when the user cancels or when there is no callback to ask. The routes then return
    // before contacting the bank, with executarOK still false.
    std::optional<std::pair<QDate, QDate>> periodo(const QString &parametro)
    {
        const QDate inicio = InicioProposto(shared::LeParametro(*m_ctx.conexao, parametro, m_op.idFuncionario),
                                            hojeServidor(*m_ctx.conexao));
        return m_op.periodo ? m_op.periodo(inicio) : std::nullopt;
    }

    // Settles the period, then the credentials, then the token, and fetches all boletos with one
    // lot query whose dates go as yyyy-MM-dd. A failed validation still lets the OK step follow; a
    // missing token or an empty lot does not.
    TResultadoAPI inter()
    {
        const QString parametro = QStringLiteral("DATA_ULTIMO_RECEB_INTER");
        const auto p = periodo(parametro);
        if (!p)
            return m_res;
        shared::TBancoInter banco(m_op.configuracaoInter ? m_op.configuracaoInter() : shared::LeConfiguracaoInter());
        if (!banco.FazValidacoes()) {
            m_res.executarOK = true;
            return m_res;
        }
        mostraAguarde();
        banco.ClientID = m_carteira.clientId;
        banco.ClientSecret = m_carteira.clientSecret;
        banco.GetToken();
        if (banco.Token.isEmpty()) {
            mensagem(QStringLiteral("Erro ao obter token."));
            return m_res;
        }
        // Off while the boletos are fetched and offered, since oferece hands this same context to
        // the look-up. The returns below turn it on again, and ConsultaPagamentosAPI does so after
        // an Abort.
        m_ctx.calcularJurosAgrupada = false;
        banco.ConsultaLote(p->first.toString(Qt::ISODate), p->second.toString(Qt::ISODate));
        fechaAguarde();
        if (banco.loteBoletos.empty()) {
            m_ctx.calcularJurosAgrupada = true;
            mensagem(kNenhumaNoPeriodo);
            return m_res;
        }
        for (std::size_t i = 0; i < banco.loteBoletos.size(); ++i)
            if (banco.loteBoletos[i].ValorPago > Currency())
                oferece(banco.loteBoletos[i].SeuNumero.trimmed(), banco.loteBoletos[i].NossoNumero.trimmed(),
                        banco.loteBoletos[i].ValorPago);
        m_ctx.calcularJurosAgrupada = true;
        return conclui(QStringLiteral("Cred Cobrança Inter"), parametro, p->second);
    }

    // The title of a Cresol occurrence among the boletos (the receivables', then the groups'): document, nosso
    // número and whether it is a group.
    bool tituloCresol(long long idParcela, QString &documento, QString &nossoNumero, bool &agrupado)
    {
        // ID_UNICO is compared as text, hence the conversion of the number below. On a miss the
        // three outputs are left untouched, so cresol keeps agrupado false and takes document and
        // number from the bank's own title.
        Query q(*m_ctx.conexao,
                QStringLiteral("select R.DOCUMENTO, B.NOSSO_NUM, 'N' from TB_CTAREC_BOLETO B join TB_CONTA_RECEBER R on "
                               "R.ID_CTAREC = B.ID_CTAREC where B.ID_UNICO = :ID union all select G.DOCUMENTO, "
                               "GB.NOSSO_NUM, 'S' from TB_CTAREC_AGRUPA_BOLETO GB join TB_CTAREC_AGRUPA G on "
                               "G.ID_RECAGRUPA = GB.ID_RECAGRUPA where GB.ID_UNICO = :ID"));
        q.param(QStringLiteral("ID")).setString(QString::number(idParcela));
        q.open();
        if (q.eof())
            return false;
        documento = q.field(0).asString().trimmed();
        nossoNumero = q.field(1).asString().trimmed();
        agrupado = q.field(2).asString() == QLatin1String("S");
        return true;
    }

    // Matches each occurrence of the period to a local boleto by idParcela, and only an unmatched
    // one costs a further call to the bank. If that call fails the query ends: rows offered before
    // it stay in the list, but the end date is not stored.
    TResultadoAPI cresol()
    {
        const QString parametro = QStringLiteral("DATA_ULTIMO_RECEB_CRESOL");
        const auto p = periodo(parametro);
        if (!p)
            return m_res;
        Connection &c = *m_ctx.conexao;
        shared::TClasseBancoCresol banco(
            m_op.configuracaoCresol
                ? m_op.configuracaoCresol()
                : shared::LeConfiguracaoCresol(shared::LeParametro(c, QStringLiteral("CRESOL_API_HOMOLOG")) == u"S",
                                               shared::LeParametro(c, QStringLiteral("LOG_CRESOL_API")) == u"S"));
        banco.username = m_carteira.clientId;
        banco.password = m_carteira.clientSecret;
        mostraAguarde();
        if (!banco.auth()) {
            mensagem(QStringLiteral("Não foi possível autenticar com a API Cresol.\r\rMensagem original: ") +
                     banco.responseError);
            return m_res;
        }
        m_ctx.calcularJurosAgrupada = false;
        banco.dataInicio = p->first.toString(Qt::ISODate);
        banco.dataFim = p->second.toString(Qt::ISODate);
        if (!banco.consultaOcorrencias()) {
            m_ctx.calcularJurosAgrupada = true;
            mensagem(QStringLiteral("Não foi possível consultar as ocorrências com a API Cresol.\r\rMensagem original: ") +
                     banco.responseError);
            return m_res;
        }
        if (banco.titulosRet.empty()) {
            m_ctx.calcularJurosAgrupada = true;
            mensagem(kNenhumaNoPeriodo);
            return m_res;
        }
        // A copy, so the loop does not depend on what getTitulo, called on the same client, does
        // to titulosRet.
        const auto ocorrencias = banco.titulosRet;
        for (std::size_t i = 0; i < ocorrencias.size(); ++i) {
            const auto &o = ocorrencias[i];
            QString documento, nossoNumero;
            bool agrupado = false;
            if (!tituloCresol(o.idParcela, documento, nossoNumero, agrupado)) {
                if (!banco.getTitulo(o.idParcela)) {
                    m_ctx.calcularJurosAgrupada = true;
                    mensagem(QStringLiteral("Não foi possível consultar o boleto na API Cresol.\r\rMensagem original: ") +
                             banco.responseError);
                    return m_res;
                }
                documento = banco.titulos.numeroDocumento.trimmed();
                nossoNumero = QString::number(banco.titulos.nossoNumero);
            }
            if (o.valor > Currency()) {
                fechaAguarde(); // the list's own messages
                // agrupado goes in as the juros argument, so it is true only for a boleto found
                // among the groups.
                oferece(documento, nossoNumero, o.valor, agrupado);
            }
        }
        m_ctx.calcularJurosAgrupada = true;
        return conclui(QStringLiteral("Cred Cobrança Cresol"), parametro, p->second);
    }

    struct TTituloAberto
    {
        QString documento, nossoNumero;
        QDate emissao;
    };

    // The open boletos of the wallet's bearer, the receivables' and the groups', by due date.
    std::vector<TTituloAberto> titulosAbertos(int limite)
    {
        // The limit applies outside the union, after the ordering: 50 keeps the 50 earliest due
        // across receivables and groups together, and 0 means no limit. A group counts as open
        // while at least one of its items has no row in TB_CTAREC_BAIXA. A boleto without
        // LINHA_DIGITAVEL enters only if its wallet has TIPO_GERACAO 1.
        Query q(*m_ctx.conexao,
                QStringLiteral(
                    "select %1 DOCUMENTO, NOSSO_NUM, DT_EMISSAO, DT_VENCTO from (select R.DOCUMENTO, BL.NOSSO_NUM, "
                    "R.DT_EMISSAO, R.DT_VENCTO from TB_CONTA_RECEBER R join TB_CTAREC_BOLETO BL on BL.ID_CTAREC = "
                    "R.ID_CTAREC left join TB_BANCO_CARTEIRA C on C.ID_CTA_CART = BL.ID_CTA_CART where ")
                        .arg(limite > 0 ? QStringLiteral("first %1").arg(limite) : QString()) +
                    kCondicaoContaAberta +
                    QStringLiteral(
                        "and coalesce(BL.NOSSO_NUM, '') <> '' and R.ID_PORTADOR = :P and (coalesce(BL.LINHA_DIGITAVEL, "
                        "'') <> '' or C.TIPO_GERACAO = 1) "
                        "union select G.DOCUMENTO, GB.NOSSO_NUM, G.DT_EMISSAO, G.DT_VENCTO from TB_CTAREC_AGRUPA G join "
                        "TB_CTAREC_AGRUPA_BOLETO GB on GB.ID_RECAGRUPA = G.ID_RECAGRUPA left join TB_BANCO_CARTEIRA C on "
                        "C.ID_CTA_CART = GB.ID_CTA_CART where exists (select 1 from TB_CTAREC_AGRUPA_ITENS I where "
                        "I.ID_RECAGRUPA = G.ID_RECAGRUPA and not exists (select 1 from TB_CTAREC_BAIXA B where "
                        "B.ID_CTAREC = I.ID_CTAREC)) and coalesce(GB.NOSSO_NUM, '') <> '' and G.ID_PORTADOR = :P and "
                        "(coalesce(GB.LINHA_DIGITAVEL, '') <> '' or C.TIPO_GERACAO = 1)) order by DT_VENCTO"));
        q.param(QStringLiteral("P")).setInteger(m_carteira.idPortador);
        std::vector<TTituloAberto> r;
        for (q.open(); !q.eof(); q.next())
            r.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), q.field(2).asDate()});
        return r;
    }

    // Needs no period: the open titles are read first, sent as queries, and the answers matched
    // back to them. Without titles it stops before the bank is set up.
    TResultadoAPI webService(const bankfiles::TWebServiceBanco &banco)
    {
        Connection &c = *m_ctx.conexao;
        const std::vector<TTituloAberto> titulos = titulosAbertos(banco.LimiteConsulta);
        if (titulos.empty()) {
            mensagem(QStringLiteral("Não há contas a receber em aberto para consulta pagamento deste portador."));
            return m_res;
        }
        TBoletoWS ws;
        if (m_op.configuraWS)
            m_op.configuraWS(ws);
        ws.CriarBanco(LeEmitenteWS(c), LeCarteiraWS(c, m_carteira.idCarteira));
        // ChaveConsulta may change the number that is sent, but titulos keeps the stored one, and
        // the answers are compared with that.
        for (const TTituloAberto &t : titulos)
            ws.CriarBoletoRet(banco.ChaveConsulta ? banco.ChaveConsulta(t.nossoNumero) : t.nossoNumero,
                              t.emissao);
        mostraAguarde();
        bool baixou = false;
        try {
            baixou = ws.BaixarRetorno();
        } catch (const std::exception &) {
            baixou = false; // the engine told its failure
        }
        fechaAguarde();
        // A failed download shows no message at this point and still lets the OK step follow.
        if (!baixou) {
            m_res.executarOK = true;
            return m_res;
        }
        for (int i = 0; i < ws.ListaRetornoWS().Count(); ++i) {
            const classe_boleto_ws::TRetornoWS &r = *ws.ListaRetornoWS().GetObject(i);
            // Where the bank's answer carries no status, LIQUIDADO is assumed and the paid amount
            // alone decides. Otherwise the status must contain the word in upper or lower case:
            // "Liquidado em cartório" passes, "Baixado" does not.
            const QString situacao =
                banco.SituacaoNaResposta ? r.Situacao.toUpper() : QStringLiteral("LIQUIDADO");
            if (r.ValorPago <= Currency() || !situacao.contains(QLatin1String("LIQUIDADO")))
                continue;
            // The document offered is the one of the local title. If two titles share a number,
            // the break leaves the earlier due one as the match; an answer that matches none is
            // dropped.
            for (const TTituloAberto &t : titulos)
                if (t.nossoNumero == r.NossoNumero.trimmed()) {
                    oferece(t.documento, t.nossoNumero, r.ValorPago);
                    break;
                }
        }
        return conclui(QString::fromUtf16(banco.Historico), QString(), QDate());
    }

private:
    contas::TListaRecebimento &m_lista;
    contas::TContextoRecebimento &m_ctx;
    const TCarteiraAPI &m_carteira;
    const TOpcoesAPI &m_op;
    TResultadoAPI m_res;
    bool m_aguardando = false;
};

} // namespace

// A stored 05/03/2024 proposes 5 March 2024, while an empty text or one in another form gives
// hoje. The stored day itself is proposed, not the day after, so its payments are asked for again
// and the look-up has to refuse titles already handled.
QDate InicioProposto(const QString &guardado, const QDate &hoje)
{
    const QDate d = QDate::fromString(guardado.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : hoje;
}

// Gives one entry per wallet and linked account: the inner joins leave out a wallet with no
// account and repeat one with several. Bank 077 enters with any TIPO_GERACAO, the other three only
// with 1.
std::vector<TCarteiraAPI> CarteirasAPI(Connection &c)
{
    Query q(c, QStringLiteral("select C.ID_CTA_CART, BS.COD_BANCO, BS.NOME, BC.DESCRICAO, C.CLIENT_ID, C.CLIENT_SECRET, "
                              "C.ID_PORTADOR from TB_BANCO_CARTEIRA C "
                              "join TB_BANCO_CTA_CART CC on CC.ID_CTA_CART = C.ID_CTA_CART "
                              "join TB_BANCO_CART_SIS CS on CS.ID_CARTEIRA = CC.ID_CARTEIRA "
                              "join TB_BANCO_CTA BC on BC.ID_CONTA = CC.ID_CONTA "
                              "join TB_BANCO_SIS BS on BS.ID_BANCO = BC.ID_BANCO "
                              "where C.ATIVO = 1 and (BS.COD_BANCO = '077' or (BS.COD_BANCO in ('748', '756', '133') "
                              "and C.TIPO_GERACAO = 1)) order by C.ID_CTA_CART"));
    std::vector<TCarteiraAPI> r;
    for (q.open(); !q.eof(); q.next()) {
        TCarteiraAPI w;
        w.idCarteira = q.field(0).asInteger();
        w.codBanco = q.field(1).asString().trimmed();
        w.nome = q.field(2).asString().trimmed();
        w.descConta = q.field(3).asString().trimmed();
        w.clientId = q.field(4).asString().trimmed();
        // Passed on exactly as stored, without the trimming the other texts get.
        w.clientSecret = shared::LeSegredo(q.field(5).asString());
        // A wallet without a bearer gets 0, and titulosAbertos then searches for titles whose
        // ID_PORTADOR is 0.
        w.idPortador = q.field(6).isNull() ? 0 : q.field(6).asInteger();
        r.push_back(w);
    }
    return r;
}

TResultadoAPI ConsultaPagamentosAPI(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx,
                                    const TCarteiraAPI &carteira, const TOpcoesAPI &op)
{
    // Declared outside the try, so it is still alive in the handler and closes the popup when the
    // function returns.
    TConsulta consulta(lista, ctx, carteira, op);
    try {
        const bankfiles::TBanco *banco = bankfiles::Banco(carteira.codBanco);
        // A code with no row in the bank table is treated like Nenhum and goes straight to the
        // plain result at the end.
        switch (banco ? banco->RetornoApi : bankfiles::TRetornoApi::Nenhum) {
        case bankfiles::TRetornoApi::Inter:
            return consulta.inter();
        case bankfiles::TRetornoApi::Cresol:
            return consulta.cresol();
        case bankfiles::TRetornoApi::WebService:
            return consulta.webService(banco->WebService);
        case bankfiles::TRetornoApi::Nenhum:
            break;
        }
    } catch (const platform::dataset::Abort &) {
        // a client told its failure itself (a refused token, a rate limit): the query ends, the rows stay
        ctx.calcularJurosAgrupada = true;
        // The partial total is dropped with the rest of the result: executarOK is false and
        // recebido zero even if rows were already taken.
        return {};
    }
    TResultadoAPI r;
    r.executarOK = true;
    return r;
}

} // namespace tavil::backoffice::retorno
