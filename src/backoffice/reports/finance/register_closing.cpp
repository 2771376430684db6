/*
 * Computes the register closing from one union of nine selects that share the same ten columns.
 * CarregaFechamentoCaixa runs that union grouped by register movement and line, takes from the
 * result which movements are listed, and reads the reasons and the blind values for those alone.
 * It then walks the sorted lines once to build one row per movement with its totals and blind
 * differences, and runs the union again for the totals of the whole selection. TIPOVENDA separates
 * register movements (0) from the app's sales (1), for which ID_PDV_MOV holds a register number
 * and not a movement. Negative lines let plain sums give the net amounts.
 */
#include "backoffice/reports/finance/register_closing.h"

#include <map>
#include <set>
#include <utility>

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/db/query.h"
#include "shared/routines/text/text_normalization.h"

// The statement's parts (each gives ID_FMANFCE, DESCRICAO, DATA_ABERTURA, DATA_FECHAMENTO, ID_PDV_MOV,
// ID_PDV, ID_FUNC_ABERTURA, VLR_TOTAL, VLR_SAQUE, TIPOVENDA over the period :DATAINICIO to :DATAFIM):
//  1. the opening float, supplies and bleeds (negated) of the closed register movements opened in the period;
//  2. the change given as store credit in their valid sales;
//  3. the receivables received at the register (TB_PDV_CTAREC_BAIXA), and of those the ones settled on
//     store credit (chart account 76, negated);
//  4. of those, the ones settled into a bank account's chart account (negated);
//  5. the valid sales per payment form of the closed register movements closed in the period;
//  6. the valid sales of the NFC-e app per register and payment form, emitted in the period.
namespace tavil::backoffice {

using platform::Currency;
using platform::db::Query;

namespace {

// A register number of 0 or less means all registers. The condition names :CAIXA only when there
// is a number, and `parametros` binds it under the same test, so the two have to agree.
QString filtroCaixa(const TFiltroFechamentoCaixa &f, const char *coluna)
{
    return f.caixa > 0 ? QStringLiteral(" and %1 = :CAIXA").arg(QLatin1String(coluna)) : QString();
}

// A closed register movement whose opening day is in the period.
QString movimentoAbertoNoPeriodo(const TFiltroFechamentoCaixa &f)
{
    return QStringLiteral(" from TB_PDV_MOV MOV where MOV.DT_HR_FECHAMENTO is not null and "
                          "cast(MOV.DT_HR_ABERTURA as date) between :DATAINICIO and :DATAFIM") +
           filtroCaixa(f, "MOV.ID_PDV");
}

// The head of a select that stops right before the amount: the caller adds an expression and
// fimColunas closes it with its alias. The description is put between quotes as it is, so it must
// not hold an apostrophe. The cast gives all texts one type and length across the union.
QString colunasMovimento(int id, const char *descricao)
{
    return QStringLiteral("select %1 as ID_FMANFCE, cast('%2' as varchar(80)) as DESCRICAO, "
                          "MOV.DT_HR_ABERTURA as DATA_ABERTURA, MOV.DT_HR_FECHAMENTO as DATA_FECHAMENTO, "
                          "MOV.ID_PDV_MOV, MOV.ID_PDV, MOV.ID_FUNC_ABERTURA, ")
        .arg(id)
        .arg(QString::fromUtf8(descricao));
}

// These lines have no withdrawal, but the column must be there because every select of the union
// needs the same number of columns.
QString fimColunas(int tipoVenda = 0)
{
    return QStringLiteral(" as VLR_TOTAL, cast(0 as numeric(18,4)) as VLR_SAQUE, %1 as TIPOVENDA").arg(tipoVenda);
}

// 1: 0 opening, 1 supplies, 2 bleeds
QString MontaSelectMovimentoCaixa(const TFiltroFechamentoCaixa &f, int indice)
{
    // `indice` picks the entry directly and has to be 0, 1 or 2. The bleed is stored with a minus
    // sign so that the lines just add up: opening 100, supplies 50 and bleeds 30 give 100 + 50 -
    // 30 = 120.
    static const struct
    {
        int id;
        const char *descricao, *valor;
    } partes[] = {{kFechAbertura, "Abertura", "coalesce(MOV.VLR_ABERTURA, 0)"},
                  {kFechSuprimento, "Suprimento", "coalesce(MOV.VLR_SUPRIMENTO, 0)"},
                  {kFechSangria, "Sangria", "-coalesce(MOV.VLR_SANGRIA, 0)"}};
    const auto &p = partes[indice];
    return colunasMovimento(p.id, p.descricao) + QStringLiteral("cast(%1 as numeric(18,4))").arg(QLatin1String(p.valor)) +
           fimColunas() + movimentoAbertoNoPeriodo(f);
}

// An electronic document or CF-e of the sale NFV that counts at the closing.
QString documentoValido(const TFiltroFechamentoCaixa &f, bool trocoCredito)
{
    const QString sat = QStringLiteral("exists (select 1 from TB_SAT XS where XS.ID_NFVENDA = NFV.ID_NFVENDA and "
                                       "XS.ID_REGISTRO > 0 and coalesce(XS.STATUS, '') not in ('07000', '00000'))");
    // coalesce turns a missing status into an empty text, which passes "not in"; a null would make
    // the test unknown and drop the document.
    if (trocoCredito)
        return QStringLiteral("(exists (select 1 from TB_NFE XF where XF.ID_NFVENDA = NFV.ID_NFVENDA and "
                              "XF.ID_REGISTRO > 0 and coalesce(XF.STATUS, '') not in ('101', '135', '151', "
                              "'102', '110', '301', '302', '303')) or ") +
               sat + QLatin1Char(')');
    // With pending documents asked for, a document without a status counts as well, as do all
    // statuses outside the list. The rule below takes only '100' or a sale entered in
    // TB_NFCE_NFVENDA_CONTING.
    if (f.pendentes)
        return QStringLiteral("(exists (select 1 from TB_NFE XF where XF.ID_NFVENDA = NFV.ID_NFVENDA and "
                              "XF.ID_REGISTRO > 0 and coalesce(XF.STATUS, '') not in ('102', '110', '101', "
                              "'135', '151', '301', '302')) or ") +
               sat + QLatin1Char(')');
    return QStringLiteral("(exists (select 1 from TB_NFE XF where XF.ID_NFVENDA = NFV.ID_NFVENDA and "
                          "XF.ID_REGISTRO > 0 and XF.STATUS = '100') or exists (select 1 from "
                          "TB_NFCE_NFVENDA_CONTING XC where XC.ID_NFVENDA = NFV.ID_NFVENDA) or ") +
           sat + QLatin1Char(')');
}

// 2
QString MontaSelectTrocoCredito(const TFiltroFechamentoCaixa &f)
{
    return colunasMovimento(kFechTrocoCredito, "Troco Crédito Cliente") +
           QStringLiteral("cast(coalesce((select sum(CC.VLR_CREDITO) from TB_CRED_CLI CC "
                          "join TB_NFVENDA NFV on NFV.ID_NFVENDA = CC.ID_NFVENDA_TROCO "
                          "join TB_PDV_VENDA PV on PV.ID_NFVENDA = NFV.ID_NFVENDA "
                          "where PV.ID_PDV_MOV = MOV.ID_PDV_MOV and coalesce(NFV.STATUS, '') not in ('C', 'X') "
                          "and ") +
           documentoValido(f, true) + QStringLiteral("), 0) as numeric(18,4))") + fimColunas() +
           movimentoAbertoNoPeriodo(f);
}

// 3 and 4: the receipts of the register movement, `condicao` narrowing the settlements, negated when asked
QString MontaSelectRecebimento(const TFiltroFechamentoCaixa &f, int id, const char *descricao,
                               const QString &condicao, bool negativo)
{
    return colunasMovimento(id, descricao) +
           QStringLiteral("cast(%1coalesce((select sum(BAI.VLR_RECEB) from TB_PDV_CTAREC_BAIXA PB "
                          "join TB_CTAREC_BAIXA BAI on BAI.ID_BAIXA = PB.ID_BAIXA "
                          "where PB.ID_PDV_MOV = MOV.ID_PDV_MOV%2), 0) as numeric(18,4))")
               .arg(negativo ? QStringLiteral("-") : QString(), condicao) +
           fimColunas() + movimentoAbertoNoPeriodo(f);
}

QString MontaSelectRecebimentoBancos(const TFiltroFechamentoCaixa &f)
{
    return MontaSelectRecebimento(f, kFechRecebimentoBancos, "Recebimento de Contas Bancos",
                                  QStringLiteral(" and BAI.ID_CTAPLA in (select ID_CTAPLA from TB_BANCO_CTA)"),
                                  true);
}

// 5 (app 0) and 6 (app 1)
QString MontaSelectFormasPagamento(const TFiltroFechamentoCaixa &f, int app)
{
    const QString comum =
        QStringLiteral("sum(TNFN.VLR_PAGTO) as VLR_TOTAL, sum(coalesce(SAQ.VLR_SAQUE, 0)) as VLR_SAQUE, %1 as TIPOVENDA "
                       "from TB_NFVENDA_FMAPAGTO_NFCE TNFN "
                       "join TB_NFVENDA NFV on NFV.ID_NFVENDA = TNFN.ID_NFVENDA "
                       "left join TB_FORMA_PAGTO_NFCE TFPN on TFPN.ID_FMANFCE = TNFN.ID_FMANFCE "
                       "left join TB_NFVENDA_FMAPAGTO_NFCE_SAQUE SAQ on SAQ.ID_NUMPAG = TNFN.ID_NUMPAG ")
            .arg(app);
    const QString valida =
        QStringLiteral("coalesce(NFV.STATUS, '') not in ('C', 'X') and ") + documentoValido(f, false);
    // Selects by the closing day, while the opening, supply, bleed and receipt lines go by the
    // opening day. A movement opened on the last day of a period and closed the day after has its
    // opening in that period and its sales in the next.
    if (app == 0)
        return QStringLiteral("select TNFN.ID_FMANFCE, cast(TFPN.DESCRICAO as varchar(80)), "
                              "MOV.DT_HR_ABERTURA, MOV.DT_HR_FECHAMENTO, MOV.ID_PDV_MOV, MOV.ID_PDV, "
                              "MOV.ID_FUNC_ABERTURA, ") +
               comum +
               QStringLiteral("join TB_PDV_VENDA PV on PV.ID_NFVENDA = NFV.ID_NFVENDA "
                              "join TB_PDV_MOV MOV on MOV.ID_PDV_MOV = PV.ID_PDV_MOV "
                              "where MOV.DT_HR_FECHAMENTO is not null and cast(MOV.DT_HR_FECHAMENTO as date) "
                              "between :DATAINICIO and :DATAFIM") +
               filtroCaixa(f, "MOV.ID_PDV") + QStringLiteral(" and ") + valida +
               QStringLiteral(" group by TNFN.ID_FMANFCE, TFPN.DESCRICAO, MOV.DT_HR_ABERTURA, "
                              "MOV.DT_HR_FECHAMENTO, MOV.ID_PDV_MOV, MOV.ID_PDV, MOV.ID_FUNC_ABERTURA");
    // The app has no movements, so the limits of the period stand in for opening and closing, and
    // the register number is given twice, first in the place of ID_PDV_MOV. All its sales in a
    // period thus fall into one block per register.
    return QStringLiteral("select TNFN.ID_FMANFCE, cast(TFPN.DESCRICAO as varchar(80)), "
                          "cast(:DATAINICIO as timestamp), cast(:DATAFIM as timestamp), TPVD.ID_PDV, TPVD.ID_PDV, "
                          "PDV.ID_FUNCIONARIO, ") +
           comum +
           QStringLiteral("join TB_PDV_VENDA_DIRETA TPVD on TPVD.ID_NFVENDA = NFV.ID_NFVENDA "
                          "left join TB_PDV PDV on PDV.ID_PDV = TPVD.ID_PDV "
                          "where NFV.DT_EMISSAO between :DATAINICIO and :DATAFIM") +
           filtroCaixa(f, "TPVD.ID_PDV") + QStringLiteral(" and ") + valida +
           QStringLiteral(" group by TNFN.ID_FMANFCE, TFPN.DESCRICAO, TPVD.ID_PDV, PDV.ID_FUNCIONARIO");
}

QString uniao(const TFiltroFechamentoCaixa &f)
{
    // The first select gives the union its column names (VLR_TOTAL, TIPOVENDA and so on), which
    // the outer queries use. "union all" is needed because a plain "union" would drop one of two
    // equal rows and falsify the sums.
    return QStringList{MontaSelectMovimentoCaixa(f, 0),
                       MontaSelectMovimentoCaixa(f, 1),
                       MontaSelectMovimentoCaixa(f, 2),
                       MontaSelectTrocoCredito(f),
                       MontaSelectRecebimento(f, kFechRecebimento, "Recebimento", QString(), false),
                       MontaSelectRecebimento(f, kFechRecebimentoCredito, "Recebimento de Contas Crédito Cliente",
                                              QStringLiteral(" and BAI.ID_CTAPLA = 76"), true),
                       MontaSelectRecebimentoBancos(f),
                       MontaSelectFormasPagamento(f, 0),
                       MontaSelectFormasPagamento(f, 1)}
        .join(QStringLiteral("\nunion all\n"));
}

// Called for each query that contains the union or the movement list; every Query object needs its
// own binding.
void parametros(Query &q, const TFiltroFechamentoCaixa &f)
{
    q.param(QStringLiteral("DATAINICIO")).setDate(f.inicio);
    q.param(QStringLiteral("DATAFIM")).setDate(f.fim);
    if (f.caixa > 0)
        q.param(QStringLiteral("CAIXA")).setInteger(f.caixa);
}

// Makes texts from different sources comparable: "Cartão de Crédito" and "CARTAO DE CREDITO" both
// become "CARTAO DE CREDITO".
QString normaliza(const QString &s)
{
    return shared::TiraAcentos(s).trimmed().toUpper();
}

bool em(int id, std::initializer_list<int> ids)
{
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

// The blind check's kinds: the computed lines (by description, without case or accents) and the typed kind.
struct EspecieCega
{
    // Compared as whole texts after normalisation, not as parts. Within the table a description
    // may appear only once, since every match adds the line's amount.
    std::initializer_list<const char *> descricoes;
    const char *especie, *campo;
};
// The order sets the order of the DIF_ columns, and the same index is used for the computed sums;
// names and values below both run through this table.
const EspecieCega kEspeciesCegas[] = {
    {{"Dinheiro", "Abertura", "Suprimento", "Sangria", "Recebimento", "Troco Crédito Cliente"}, "DINHEIRO",
     "DIF_DINHEIRO"},
    {{"Cheque"}, "CHEQUE", "DIF_CHEQUE"},
    {{"Cartao de Credito"}, "CARTÃO DE CRÉDITO", "DIF_CREDITO"},
    {{"Cartao de Debito"}, "CARTÃO DE DÉBITO", "DIF_DEBITO"},
    {{"Pagamento Instantâneo (PIX)"}, "PIX", "DIF_PIX"},
};

QVariant moeda(Currency c)
{
    return QVariant::fromValue(c);
}

Currency valorDe(const QVariant &v)
{
    return Currency::fromDouble(v.toDouble());
}

} // namespace

QList<int> CaixasFechamento(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select distinct ID_PDV from TB_PDV_MOV where ID_PDV is not null union "
                                    "select distinct ID_PDV from TB_PDV_VENDA_DIRETA where ID_PDV is not null"));
    // The set sorts the numbers in ascending order.
    std::set<int> caixas;
    for (q.open(); !q.eof(); q.next())
        caixas.insert(q.field(0).asInteger());
    return QList<int>(caixas.begin(), caixas.end());
}

// Adds up the union per movement, line and sale type. TB_PDV_MOV is joined for TIPOVENDA 0 only,
// because an app row's ID_PDV_MOV is a register number that could equal the number of an unrelated
// movement. A movement whose lines all sum to 0 is not listed. The sort keeps the rows of a
// movement next to each other, which the loop in CarregaFechamentoCaixa relies on.
QString SqlFechamentoCaixa(const TFiltroFechamentoCaixa &f)
{
    return QStringLiteral("select T.ID_FMANFCE, T.DESCRICAO, T.DATA_ABERTURA, T.DATA_FECHAMENTO, T.ID_PDV_MOV, "
                          "M.MOVIMENTA_CAIXA, T.ID_PDV as CAIXA, FUNC.ID_FUNCIONARIO, FUNC.NOME, "
                          "sum(T.VLR_TOTAL) as VLR_TOTAL, sum(T.VLR_SAQUE) as VLR_SAQUE, T.TIPOVENDA from (\n") +
           uniao(f) +
           QStringLiteral("\n) T left join TB_FUNCIONARIO FUNC on FUNC.ID_FUNCIONARIO = T.ID_FUNC_ABERTURA "
                          "left join TB_PDV_MOV M on M.ID_PDV_MOV = T.ID_PDV_MOV and T.TIPOVENDA = 0 "
                          "group by T.ID_FMANFCE, T.DESCRICAO, T.DATA_ABERTURA, T.DATA_FECHAMENTO, T.ID_PDV_MOV, "
                          "M.MOVIMENTA_CAIXA, T.ID_PDV, FUNC.ID_FUNCIONARIO, FUNC.NOME, T.TIPOVENDA "
                          "having sum(T.VLR_TOTAL) <> 0 "
                          "order by T.TIPOVENDA, T.DATA_FECHAMENTO, T.ID_PDV_MOV, T.ID_FMANFCE");
}

TDadosFechamentoCaixa CarregaFechamentoCaixa(platform::db::Connection &conexao, const TFiltroFechamentoCaixa &f)
{
    namespace rep = platform::report;
    TDadosFechamentoCaixa d;
    Query q(conexao, SqlFechamentoCaixa(f));
    parametros(q, f);
    // This has to be read first: the movements listed here decide which reasons and blind values
    // are kept.
    d.fechamento = LeDadosConsulta(q);
    const rep::TableReportData &fe = *d.fechamento;
    const auto col = [&fe](const char *nome) { return int(fe.fieldNames().indexOf(QLatin1String(nome))); };
    const int cId = col("ID_FMANFCE"), cDesc = col("DESCRICAO"), cMov = col("ID_PDV_MOV"),
              cTipo = col("TIPOVENDA"), cValor = col("VLR_TOTAL"), cMovimenta = col("MOVIMENTA_CAIXA");

    // the reasons and the blind values of the listed register movements
    std::set<int> listados;
    // App rows are skipped since their ID_PDV_MOV is a register number and would let in the
    // reasons of a movement that is not listed.
    for (int i = 0; i < fe.rowCount(); ++i)
        if (fe.value(i, cTipo).toInt() == 0)
            listados.insert(fe.value(i, cMov).toInt());
    // Takes movements opened or closed in the period, because the lines go partly by one day and
    // partly by the other. That is wider than the list, so the loops below still check `listados`.
    const QString movimentosPeriodo =
        QStringLiteral("(select MOV.ID_PDV_MOV from TB_PDV_MOV MOV where MOV.DT_HR_FECHAMENTO is not null and "
                       "(cast(MOV.DT_HR_ABERTURA as date) between :DATAINICIO and :DATAFIM or "
                       "cast(MOV.DT_HR_FECHAMENTO as date) between :DATAINICIO and :DATAFIM)") +
        filtroCaixa(f, "MOV.ID_PDV") + QLatin1Char(')');
    d.motivos = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("TIPOVENDA"), QStringLiteral("ID_PDV_MOV"), QStringLiteral("CODIGO"),
                    QStringLiteral("DESCRICAO"), QStringLiteral("DATAEHORA"), QStringLiteral("VALOR"),
                    QStringLiteral("MOTIVO")});
    Query m(conexao, QStringLiteral("select ID_PDV_MOV, CODIGO, DESCRICAO, DATAEHORA, VALOR, MOTIVO from "
                                    "TB_PDV_MOV_MOTIVO where ID_PDV_MOV in ") +
                         movimentosPeriodo + QStringLiteral(" order by ID_PDV_MOV, DATAEHORA, CODIGO"));
    parametros(m, f);
    for (m.open(); !m.eof(); m.next())
        if (listados.count(m.field(0).asInteger()))
            d.motivos->addRow({0, m.field(0).asInteger(), m.field(1).asInteger(), m.field(2).asString(),
                               m.field(3).asVariant(), m.field(4).asDouble(), m.field(5).asString()});
    d.cego = std::make_shared<rep::TableReportData>(QStringList{
        QStringLiteral("TIPOVENDA"), QStringLiteral("ID_PDV_MOV"), QStringLiteral("ESPECIE"), QStringLiteral("VALOR")});
    // Sum typed per movement and normalised kind. Several entries of one kind are added: PIX 50
    // and PIX 30 give 80, while `cego` keeps both rows as typed.
    std::map<std::pair<int, QString>, Currency> digitados;
    Query c(conexao, QStringLiteral("select ID_PDV_MOV, ESPECIE, VALOR from TB_FECHAMENTO_CAIXA_CEGO where "
                                    "ID_PDV_MOV in ") +
                         movimentosPeriodo + QStringLiteral(" order by ID_PDV_MOV, ID"));
    parametros(c, f);
    for (c.open(); !c.eof(); c.next()) {
        const int mov = c.field(0).asInteger();
        if (!listados.count(mov))
            continue;
        d.cego->addRow({0, mov, c.field(1).asString(), c.field(2).asDouble()});
        // The map creates a missing entry with a zero amount, so the first value needs no special
        // case.
        Currency &soma = digitados[{mov, normaliza(c.field(1).asString())}];
        soma = soma + c.field(2).asCurrency();
    }

    // per register movement: its heading, totals and blind differences
    QStringList campos{QStringLiteral("TIPOVENDA"),      QStringLiteral("ID_PDV_MOV"), QStringLiteral("CAIXA"),
                       QStringLiteral("DATA_ABERTURA"),  QStringLiteral("DATA_FECHAMENTO"),
                       QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("NOME"),       QStringLiteral("TOTAL_GAVETA"),
                       QStringLiteral("TOTAL_GERAL"),    QStringLiteral("TOTAL_ENTRADA"), QStringLiteral("CEGO")};
    // The difference columns follow the fixed ones in the order of kEspeciesCegas; the row built
    // below must add its values in the same order.
    for (const EspecieCega &e : kEspeciesCegas)
        campos << QLatin1String(e.campo);
    d.movimentos = std::make_shared<rep::TableReportData>(campos);
    // The inner loop moves `i` to the next movement. Type and number are compared together, as an
    // app register and a movement may have the same number.
    for (int i = 0; i < fe.rowCount();) {
        const int tipo = fe.value(i, cTipo).toInt(), mov = fe.value(i, cMov).toInt();
        Currency gaveta, geral, entrada;
        Currency calculado[std::size(kEspeciesCegas)];
        const int primeira = i;
        for (; i < fe.rowCount() && fe.value(i, cTipo).toInt() == tipo && fe.value(i, cMov).toInt() == mov; ++i) {
            const int id = fe.value(i, cId).toInt();
            const Currency v = valorDe(fe.value(i, cValor));
            geral = geral + v;
            // Three sums with different reach: an id outside this list counts in the general total
            // only. Example: 300 on id 1 and 100 on id 95 give a drawer total of 400 and an entry
            // total of 300, or 400 when the movement's MOVIMENTA_CAIXA is "S".
            if (em(id, {95, 96, 97, 1, 2, 6, 7, 8, 9, 99, 100, 101, 98}))
                gaveta = gaveta + v;
            // Null for app rows because of the join on TIPOVENDA 0, so ids 95 to 97 could never
            // count as entries there.
            const bool movimentaCaixa = fe.value(i, cMovimenta).toString().trimmed() == QLatin1String("S");
            if (em(id, {1, 2, 6, 7, 8, 9, 98}) || (movimentaCaixa && em(id, {95, 96, 97})))
                entrada = entrada + v;
            const QString desc = normaliza(fe.value(i, cDesc).toString());
            // Adds the line to the blind kind that names its description; a line that no kind
            // names takes no part in the differences.
            for (std::size_t k = 0; k < std::size(kEspeciesCegas); ++k)
                for (const char *e : kEspeciesCegas[k].descricoes)
                    if (desc == normaliza(QString::fromUtf8(e)))
                        calculado[k] = calculado[k] + v;
        }
        // One typed value of any kind is enough to treat the movement as checked blind. The type
        // test keeps an app register from taking over the values of a movement with the same
        // number.
        bool cego = false;
        for (const auto &[chave, valor] : digitados)
            cego = cego || (tipo == 0 && chave.first == mov);
        QVariantList linha{tipo,
                           mov,
                           fe.value(primeira, col("CAIXA")),
                           fe.value(primeira, col("DATA_ABERTURA")),
                           fe.value(primeira, col("DATA_FECHAMENTO")),
                           fe.value(primeira, col("ID_FUNCIONARIO")),
                           fe.value(primeira, col("NOME")),
                           moeda(gaveta),
                           moeda(geral),
                           moeda(entrada),
                           cego ? 1 : 0};
        for (std::size_t k = 0; k < std::size(kEspeciesCegas); ++k) {
            const auto it = digitados.find({mov, normaliza(QString::fromUtf8(kEspeciesCegas[k].especie))});
            // A kind that was not typed counts as 0 in a movement checked blind: cheques computed
            // at 200 and not typed give -200. Typed 480 against 500 computed gives -20, so a
            // negative difference means less was typed than computed. Without a blind check all
            // differences are 0.
            const Currency digitado = it != digitados.end() ? it->second : Currency();
            linha << moeda(cego ? digitado - calculado[k] : Currency());
        }
        d.movimentos->addRow(linha);
    }

    // Runs the same union without movement, register or sale type in the grouping, so that a
    // payment form used at the registers and in the app gives one line. The test for 0 applies to
    // the overall sum here: a line whose movements cancel out is missing from the totals although
    // the movements show it.
    Query t(conexao, QStringLiteral("select T.ID_FMANFCE, T.DESCRICAO, sum(T.VLR_TOTAL) as VLR_TOTAL, "
                                    "sum(T.VLR_SAQUE) as VLR_SAQUE from (\n") +
                         uniao(f) +
                         QStringLiteral("\n) T group by T.ID_FMANFCE, T.DESCRICAO having sum(T.VLR_TOTAL) <> 0 "
                                        "order by T.ID_FMANFCE"));
    parametros(t, f);
    d.totais = LeDadosConsulta(t);
    return d;
}

} // namespace tavil::backoffice
