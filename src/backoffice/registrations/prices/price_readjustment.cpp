/*
 * Reprices products in two stages: rows are loaded and changed in memory, then GravaReajuste
 * writes them in one transaction. The Carrega functions produce the rows, from the stock or from
 * purchase items. CalculaReajuste fills NOVO, AplicaPromocional fills the temporary price with its
 * period, and RemoveValoresReajuste clears both; these three choose their rows through Alvos. The
 * _CARREGADO and _CARREGADA fields keep the promotion as it was read, and GravaReajuste compares
 * against them to decide whether to write, delete or leave it.
 */
#include "backoffice/registrations/prices/price_readjustment.h"

#include <set>

#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;
using platform::RoundingMode;
namespace db = platform::db;

namespace {
const Currency kCem = Currency(100);

// Indexes of the rows an action applies to: the selected active ones, or the current row when
// there are none. With rows 0 and 2 selected and row 2 inactive, the result is just row 0. The
// fallback does not look at STATUS, but GravaReajuste later skips a row that is not active. An
// `atual` outside the list, such as -1, yields nothing.
std::vector<size_t> Alvos(const std::vector<TLinhaReajuste> &linhas, int atual)
{
    std::vector<size_t> r;
    for (size_t i = 0; i < linhas.size(); ++i)
        if (linhas[i].selecionada && linhas[i].STATUS == QStringLiteral("A"))
            r.push_back(i);
    if (r.empty() && atual >= 0 && size_t(atual) < linhas.size())
        r.push_back(size_t(atual));
    return r;
}
} // namespace

namespace {

// The working rows of each value of `ids`, read with the statement that ends in "where <chave> = :ID".
std::vector<TLinhaReajuste> LeLinhasReajuste(db::Connection &conexao, const QString &chave,
                                             const QList<int> &ids)
{
    // `chave` becomes part of the SQL text, so it must be a column name fixed in the code. The
    // left joins keep identifiers that have no quantity or no promotion. A product with several
    // identifiers gives one row for each, and an id repeated in `ids` gives its rows again.
    std::vector<TLinhaReajuste> r;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(
        conexao,
        QStringLiteral(
            "select I.ID_IDENTIFICADOR, E.ID_ESTOQUE, E.DESCRICAO, coalesce(E.UNI_MEDIDA, 'UN') as "
            "UNI_MEDIDA, "
            "P.QTD_ATUAL, coalesce(E.PRC_DOLAR, 0) as PRC_DOLAR, coalesce(E.PRC_VENDA, 0) as PRC_VENDA, "
            "coalesce(E.PRC_CUSTO, 0) as PRC_CUSTO, coalesce(E.PRC_ATACADO, 0) as PRC_ATACADO, "
            "coalesce(EP.PRC_VENDA, 0) as VLR_TEMPORARIO, EP.DT_INICIO, EP.DT_FIM, E.STATUS "
            "from TB_ESTOQUE E join TB_EST_IDENTIFICADOR I on I.ID_ESTOQUE = E.ID_ESTOQUE "
            "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
            "left join TB_ESTOQUE_PRECOS EP on EP.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
            "where %1 = :ID order by I.ID_IDENTIFICADOR")
            .arg(chave),
        &tr);
    for (int id : ids) {
        // The same statement serves every id, so the previous result is closed before the
        // parameter changes.
        q.close();
        q.param(QStringLiteral("ID")).setInteger(id);
        for (q.open(); !q.eof(); q.next()) {
            TLinhaReajuste l;
            l.ID_IDENTIFICADOR = q.field(0).asInteger();
            l.ID_ESTOQUE = q.field(1).asInteger();
            l.DESCRICAO = q.field(2).asString().left(50);
            l.UNI_MEDIDA = q.field(3).asString();
            l.QTD_ATUAL = q.field(4).asCurrency();
            l.PRC_DOLAR = q.field(5).asCurrency();
            l.PRC_VENDA = q.field(6).asCurrency();
            l.PRC_CUSTO = q.field(7).asCurrency();
            l.PRC_ATACADO = q.field(8).asCurrency();
            // Working value and loaded value start out equal. Only the first is edited afterwards,
            // which is how GravaReajuste recognises a changed promotion.
            l.VLR_TEMPORARIO = l.VLR_TEMPORARIO_CARREGADO = q.field(9).asCurrency();
            l.DT_INICIO = l.DT_INICIO_CARREGADA = q.field(10).asDate();
            l.DT_FIM = l.DT_FIM_CARREGADA = q.field(11).asDate();
            l.STATUS = q.field(12).asString();
            r.push_back(l);
        }
    }
    return r;
}

} // namespace

std::vector<TLinhaReajuste> CarregaLinhasReajuste(db::Connection &conexao, const QList<int> &idsEstoque)
{
    return LeLinhasReajuste(conexao, QStringLiteral("E.ID_ESTOQUE"), idsEstoque);
}

std::vector<TLinhaReajuste> CarregaLinhasReajustePorIdentificador(db::Connection &conexao,
                                                                  const QList<int> &idsIdentificador)
{
    return LeLinhasReajuste(conexao, QStringLiteral("I.ID_IDENTIFICADOR"), idsIdentificador);
}

std::vector<TLinhaReajuste> CarregaLinhasReajusteCompra(db::Connection &conexao,
                                                        const std::vector<TItemCompraReajuste> &itens)
{
    std::vector<TLinhaReajuste> r;
    for (const TItemCompraReajuste &item : itens) {
        const std::vector<TLinhaReajuste> estoque =
            LeLinhasReajuste(conexao, QStringLiteral("I.ID_IDENTIFICADOR"), {item.ID_IDENTIFICADOR});
        // The stock supplies sale, wholesale and dollar prices, promotion and status; the purchase
        // item then overrides the rest. An identifier not found in the stock still gets a row,
        // starting from the defaults.
        TLinhaReajuste l = estoque.empty() ? TLinhaReajuste() : estoque.front();
        l.ID_IDENTIFICADOR = item.ID_IDENTIFICADOR;
        // Without a product id in the item, the one read from the stock stays.
        if (item.ID_ESTOQUE > 0)
            l.ID_ESTOQUE = item.ID_ESTOQUE;
        l.DESCRICAO = item.DESCRICAO.trimmed().left(50);
        l.UNI_MEDIDA =
            item.UNI_MEDIDA.trimmed().isEmpty() ? QStringLiteral("UN") : item.UNI_MEDIDA.trimmed().left(4);
        // Here the quantity is the purchased one, not the stock balance, and the cost is that of
        // this purchase, so an adjustment based on cost works from what was just paid.
        l.QTD_ATUAL = item.QTD_ITEM;
        l.PRC_CUSTO = item.PRC_CUSTO;
        r.push_back(l);
    }
    return r;
}

// Applies the rounding chosen for new and promotional prices. One decimal place rounds halves away
// from zero, 12.35 to 12.4. The fixed-cents mode keeps the whole units and replaces the cents:
// 12.37 with "90" becomes 12.90, and so does 12.95, so a price can go down. Any other mode returns
// the value untouched.
Currency ArredondaReajuste(Currency valor, int arredondamento, const QString &centavos)
{
    if (arredondamento == arrUmaCasa)
        return valor.rounded(1, RoundingMode::HalfAwayFromZero);
    if (arredondamento != arrCentavos)
        return valor;
    QString texto = centavos.trimmed();
    // A single digit means tens of cents: "9" is 90 and "5" is 50, while "05" stays 5 cents. A
    // single character that is not a digit counts as 1, that is 10 cents.
    if (texto.size() == 1)
        texto = QString::number((texto[0].isDigit() ? texto[0].digitValue() : 1) * 10);
    bool ok = false;
    const int c = texto.toInt(&ok);
    // Empty or non-numeric cents end here with an exception, so callers must expect one in the
    // fixed-cents mode.
    if (!ok)
        throw platform::EConvertError(QStringLiteral("'") + centavos +
                                      QStringLiteral("' não é um valor inteiro válido"));
    return Currency(int(valor.units())) + Currency::fromRaw(qint64(c) * Currency::Scale / 100);
}

bool CalculaReajuste(std::vector<TLinhaReajuste> &linhas, int atual, const TParametrosReajuste &p)
{
    // Zero means there is nothing to apply: false is returned and no row has been touched.
    if (p.valor.isZero())
        return false;
    const Currency V = p.valor;
    for (size_t i : Alvos(linhas, atual)) {
        TLinhaReajuste &l = linhas[i];
        Currency novo;
        // With forma 1 the value is an amount of money, added to the wholesale or sale price or
        // taken off the sale price; origem plays no part. A deduction stops at zero: 8 less 10
        // gives 0, not -2.
        if (p.forma == 1) {
            if (p.atacado == 0)
                novo = l.PRC_ATACADO + V;
            else if (p.atacado == 1)
                novo = std::max(l.PRC_VENDA - V, Currency());
            else
                novo = l.PRC_VENDA + V;
        } else {
            // origem picks cost or sale price as the base, but atacado 0 or 1 overrides that
            // choice with the wholesale or the sale price.
            Currency B = p.origem == 1 ? l.PRC_CUSTO : l.PRC_VENDA;
            if (p.atacado == 0)
                B = l.PRC_ATACADO;
            else if (p.atacado == 1)
                B = l.PRC_VENDA;
            // Here the value is a percentage: a cost of 80 with 25 becomes 100, and with atacado 1
            // a sale price of 100 with 10 becomes 90. For any other origem, when atacado is
            // neither 0 nor 1, it is instead a rate multiplying the dollar price: 20 at 5.50 gives
            // 110.
            if (p.atacado == 1)
                novo = std::max(B - B * V / kCem, Currency());
            else if (p.atacado == 0 || p.origem == 0 || p.origem == 1)
                novo = B + B * V / kCem;
            else
                novo = l.PRC_DOLAR * V;
        }
        // A result of zero counts as "no new price" when GravaReajuste runs.
        l.NOVO = ArredondaReajuste(novo, p.arredondamento, p.centavos);
    }
    return true;
}

bool AplicaPromocional(std::vector<TLinhaReajuste> &linhas, int atual, const TParametrosPromocional &p)
{
    // A discount must lie strictly between 0 and 100, while a profit over cost may be 0 or more.
    // The check comes before the loop, so a refused value changes no row.
    const bool valido = p.base == 0 ? (p.desconto > Currency() && p.desconto < kCem) : p.lucro >= Currency();
    if (!valido) {
        shared::MostraMensagem(QStringLiteral("Valor inválido."), MessageKind::Information);
        return false;
    }
    for (size_t i : Alvos(linhas, atual)) {
        TLinhaReajuste &l = linhas[i];
        l.DT_INICIO = p.inicio;
        l.DT_FIM = p.fim;
        // Base 0 discounts the sale price, 50 less 10% giving 45; otherwise the profit goes on the
        // cost, 40 plus 25% giving 50. The order of the dates is left for GravaReajuste to check.
        const Currency v = p.base == 0 ? l.PRC_VENDA - l.PRC_VENDA * p.desconto / kCem
                                       : l.PRC_CUSTO + l.PRC_CUSTO * p.lucro / kCem;
        l.VLR_TEMPORARIO = ArredondaReajuste(v, p.arredondamento, p.centavos);
    }
    return true;
}

// Clears the working values only. The loaded copies stay, and through them GravaReajuste sees that
// a stored promotion has to be deleted.
void RemoveValoresReajuste(std::vector<TLinhaReajuste> &linhas, int atual)
{
    for (size_t i : Alvos(linhas, atual)) {
        linhas[i].VLR_TEMPORARIO = Currency();
        linhas[i].NOVO = Currency();
        linhas[i].DT_INICIO = QDate();
        linhas[i].DT_FIM = QDate();
    }
}

bool GravaReajuste(db::Connection &conexao, const std::vector<TLinhaReajuste> &linhas,
                   const TContextoGravacaoReajuste &ctx)
{
    // All active rows are checked before the transaction opens, so one bad row refuses the whole
    // batch with nothing written. A period of a single day passes.
    for (const TLinhaReajuste &l : linhas) {
        if (l.STATUS != QStringLiteral("A"))
            continue;
        if (l.DT_INICIO.isValid() && l.DT_FIM.isValid() && l.DT_FIM < l.DT_INICIO) {
            shared::MostraMensagem(
                QStringLiteral("Período inválido.\rA data final deve ser maior ou igual a inicial."),
                MessageKind::Warning);
            return false;
        }
        // Only the price edited on the current page is tested for being negative: NOVO on the
        // adjustment page, the temporary price elsewhere.
        if ((ctx.paginaReajuste ? l.NOVO : l.VLR_TEMPORARIO) < Currency()) {
            shared::MostraMensagem(l.DESCRICAO + QStringLiteral(" está com valor negativo."),
                                   MessageKind::Warning);
            return false;
        }
    }

    const int total = int(linhas.size());
    try {
        db::Transaction tr(conexao);
        QString nomeUsuario;
        {
            db::Query f(conexao, QStringLiteral("select NOME from TB_FUNCIONARIO where ID_FUNCIONARIO = :ID"),
                        &tr);
            f.param(QStringLiteral("ID")).setInteger(ctx.idFuncionario);
            f.open();
            if (!f.eof())
                nomeUsuario = f.field(0).asString();
        }
        db::Query atacado(conexao,
                          QStringLiteral("update TB_ESTOQUE set PRC_ATACADO = :PRECO where ID_ESTOQUE = :ID"),
                          &tr);
        db::Query venda(
            conexao, QStringLiteral("update TB_ESTOQUE set PRC_VENDA = :PRECO where ID_ESTOQUE = :ID"), &tr);
        db::Query historico(
            conexao,
            QStringLiteral("insert into TB_EST_PRC_VENDA_HISTORICO (ID, PRC_ANTERIOR, PRC_NOVO, CNPJ, "
                           "ID_ESTOQUE, NOME_USUARIO) values (gen_id(GEN_TB_EST_PRC_VEN_HISTORICO_ID, "
                           "1), :ANTERIOR, :NOVO, :CNPJ, :ID_ESTOQUE, :NOME)"),
            &tr);
        db::Query promocao(
            conexao,
            QStringLiteral("update or insert into TB_ESTOQUE_PRECOS (ID_IDENTIFICADOR, PRC_VENDA, DT_INICIO, "
                           "DT_FIM, PERIODO, DIAS_SEMANA) values (:ID, :PRECO, :INICIO, :FIM, 'S', 'N') "
                           "matching (ID_IDENTIFICADOR)"),
            &tr);
        db::Query remove(conexao,
                         QStringLiteral("delete from TB_ESTOQUE_PRECOS where ID_IDENTIFICADOR = :ID"), &tr);
        // The integrity keys of the registers' product rows (register E2, which holds the sale price): each
        // changed row is checked before the change and, when it was intact, gets its new key after it, in
        // this same transaction.
        db::Query registro(
            conexao, QStringLiteral("select * from V_CUPOM_PAF_E2_P2 where ID_IDENTIFICADOR = :ID"), &tr);
        db::Query chave(
            conexao,
            QStringLiteral("update TB_EST_IDENTIFICADOR set CHAVE = :CHAVE where ID_IDENTIFICADOR = :ID"),
            &tr);
        // Reloads the register row and verifies its key. An identifier absent from the view counts
        // as not intact and gets no new key later.
        auto registroIntegro = [&](int idIdentificador) {
            registro.close();
            registro.param(QStringLiteral("ID")).setInteger(idIdentificador);
            registro.open();
            return !registro.eof() && shared::TrataChavePAFDaConsulta(&conexao, QStringLiteral("E2"),
                                                                      registro, shared::kModoConfere);
        };
        // A set, so an identifier present in several rows has its key renewed once.
        std::set<int> chavesValidas;
        int feitos = 0;
        for (const TLinhaReajuste &l : linhas) {
            if (l.STATUS == QStringLiteral("A")) {
                // Zero means no new price was worked out, so the stored price stays and a
                // promotion can be saved on its own.
                if (!l.NOVO.isZero()) {
                    if (ctx.origemEscolhida && registroIntegro(l.ID_IDENTIFICADOR))
                        chavesValidas.insert(l.ID_IDENTIFICADOR);
                    // origemEscolhida decides which column receives NOVO: the sale price, with key
                    // and history, or the wholesale price, with neither.
                    db::Query &upd = ctx.origemEscolhida ? venda : atacado;
                    upd.param(QStringLiteral("PRECO")).setCurrency(l.NOVO.rounded(ctx.casasDecPreco));
                    upd.param(QStringLiteral("ID")).setInteger(l.ID_ESTOQUE);
                    upd.execute();
                    if (ctx.origemEscolhida) {
                        // The previous price is the one read when the row was loaded.
                        historico.param(QStringLiteral("ANTERIOR")).setCurrency(l.PRC_VENDA);
                        historico.param(QStringLiteral("NOVO")).setCurrency(l.NOVO);
                        historico.param(QStringLiteral("CNPJ")).setString(ctx.cnpjEmitente);
                        historico.param(QStringLiteral("ID_ESTOQUE")).setInteger(l.ID_ESTOQUE);
                        historico.param(QStringLiteral("NOME")).setString(nomeUsuario);
                        historico.execute();
                    }
                }
                // A promotion counts as filled only with a price above zero and both dates valid.
                // Filled and changed, it is inserted or updated; filled and unchanged, it is left
                // alone. If it is no longer filled but a price was loaded, say 45 cleared to 0,
                // its record is deleted.
                const bool promocaoPreenchida =
                    l.VLR_TEMPORARIO > Currency() && l.DT_INICIO.isValid() && l.DT_FIM.isValid();
                const bool promocaoMudou = l.VLR_TEMPORARIO != l.VLR_TEMPORARIO_CARREGADO ||
                                           l.DT_INICIO != l.DT_INICIO_CARREGADA ||
                                           l.DT_FIM != l.DT_FIM_CARREGADA;
                if (promocaoPreenchida && promocaoMudou) {
                    promocao.param(QStringLiteral("ID")).setInteger(l.ID_IDENTIFICADOR);
                    promocao.param(QStringLiteral("PRECO"))
                        .setCurrency(l.VLR_TEMPORARIO.rounded(ctx.casasDecPreco));
                    promocao.param(QStringLiteral("INICIO")).setDate(l.DT_INICIO);
                    promocao.param(QStringLiteral("FIM")).setDate(l.DT_FIM);
                    promocao.execute();
                } else if (!promocaoPreenchida && l.VLR_TEMPORARIO_CARREGADO > Currency()) {
                    remove.param(QStringLiteral("ID")).setInteger(l.ID_IDENTIFICADOR);
                    remove.execute();
                }
            }
            // Skipped rows count too, so the progress reaches `total` at the end.
            ++feitos;
            if (ctx.progresso)
                ctx.progresso(feitos, total);
        }
        // Runs after all the price updates, because the digest must be taken from the row as it
        // now stands. The query is reopened for that; the result read during the check still held
        // the old price.
        for (int id : chavesValidas) {
            registro.close();
            registro.param(QStringLiteral("ID")).setInteger(id);
            registro.open();
            if (registro.eof())
                continue;
            chave.param(QStringLiteral("CHAVE"))
                .setString(shared::DigestoPAF(
                    shared::ConteudoRegistroPAF(registro, QStringLiteral("E2"), false, false, false)));
            chave.param(QStringLiteral("ID")).setInteger(id);
            chave.execute();
        }
        // Saving from the other page leaves no audit entry. A failed entry is turned into an
        // exception so that the commit is not reached and the prices are not kept without their
        // audit record.
        if (ctx.paginaReajuste &&
            !shared::GravaAuditoria(conexao, QStringLiteral("Rotina de reajuste de preços executada"),
                                    ctx.build, 11, ctx.idFuncionario, &tr))
            throw std::runtime_error("auditoria");
        tr.commit();
    } catch (const std::exception &) {
        // Whatever standard exception occurred, the user sees this one text and the caller gets
        // false; the cause is not passed on.
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
        return false;
    }
    // bMensagem silences the success message only; refusals and failures are shown in any case.
    if (ctx.bMensagem)
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    return true;
}

// Keeps, in their order, the rows with a new price above zero. A row where only the promotion
// changed is left out.
std::vector<TLinhaReajuste> LinhasRelatorioAlteracao(const std::vector<TLinhaReajuste> &linhas)
{
    std::vector<TLinhaReajuste> r;
    for (const auto &l : linhas)
        if (l.NOVO > Currency())
            r.push_back(l);
    return r;
}

} // namespace tavil::backoffice
