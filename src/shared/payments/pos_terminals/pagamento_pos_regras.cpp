/*
 * Turns the choices made in a card dialog into operation lists, instalment plans, display flags
 * and the two kinds of order. OperacoesIniciais and FiltraOperacoesIntegradora settle the
 * operations, the two loaders read the plans from the database, and NumeroParcelas turns a chosen
 * plan into the count that the display rule and the order builders take. Operations travel as
 * their display text, so the Op functions are the shared vocabulary and a changed text reaches the
 * SQL filter and the order types. No state is kept between calls; a plan passed by pointer is only
 * read during the call.
 */
#include "shared/payments/pos_terminals/pagamento_pos_regras.h"

#include "platform/db/query.h"

namespace tavil::shared::pos {

namespace {

bool Igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Rows keep the query's order, since callers pick a plan by its index. Without comFinanciamento
// the financing column is not read and stays 0.
TParcelas LeParcelas(platform::db::Query &q, bool comFinanciamento)
{
    TParcelas r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(QStringLiteral("ID_PARCELA")).asInteger()),
                     q.field(QStringLiteral("DESCRICAO")).asString(),
                     int(q.field(QStringLiteral("N_PARCELAS")).asInteger()),
                     comFinanciamento ? int(q.field(QStringLiteral("CRD_PARCELADO_COM")).asInteger()) : 0});
    return r;
}

} // namespace

// The match is exact, letter case included: "stone" gives POS.
TModoPOS ModoPOS(const QString &s)
{
    if (s == QLatin1String("STONE"))
        return TModoPOS::STONE;
    if (s == QLatin1String("Daxo"))
        return TModoPOS::Daxo;
    return TModoPOS::POS;
}

QString OpCredito()
{
    return QStringLiteral("Crédito");
}
QString OpDebito()
{
    return QStringLiteral("Débito");
}
QString OpVoucher()
{
    return QStringLiteral("Voucher");
}
QString OpPrePago()
{
    return QStringLiteral("Pré-pago");
}
QString OpDebitoBanriCompras()
{
    return QStringLiteral("Débito BanriCompras");
}
QString OpPIX()
{
    return QStringLiteral("PIX");
}

// Optional clauses are joined as fixed text, while the operation and the down-payment flag are
// bound, so the parameter names have to match the SQL built here.
TParcelas CarregaParcelas(platform::db::Connection &conexao, const TFiltroParcelas &f)
{
    QString sql =
        QStringLiteral("select ID_PARCELA, DESCRICAO, N_PARCELAS, CRD_PARCELADO_COM from TB_PARCELAMENTO "
                       "where ID_FMAPGTO = 4 and lower(DESCRICAO) like :OPERACAO");
    if (f.somenteAtivas)
        sql += QStringLiteral(" and STATUS = 'A'");
    sql += QStringLiteral(" and ENTRADA = :ENTRADA");
    if (f.somenteUmaParcela)
        sql += QStringLiteral(" and N_PARCELAS = 1");
    sql += QStringLiteral(" order by DESCRICAO");
    platform::db::Query q(conexao, sql);
    // Both sides are lower-cased and the name may stand anywhere in the description: "Crédito"
    // searches for "%crédito%".
    q.param(QStringLiteral("OPERACAO")).setString(QLatin1Char('%') + f.operacao.toLower() + QLatin1Char('%'));
    // A down payment counts for credit alone; with any other operation bEntrada is ignored and the
    // plans marked "N" are read.
    const bool entrada = f.bEntrada && f.operacao == OpCredito();
    q.param(QStringLiteral("ENTRADA")).setString(entrada ? QStringLiteral("S") : QStringLiteral("N"));
    return LeParcelas(q, true);
}

// Finds the payment form by its description through the join, not by a fixed ID_FMAPGTO as
// CarregaParcelas does.
TParcelas CarregaParcelasPIX(platform::db::Connection &conexao)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select parc.ID_PARCELA, parc.DESCRICAO, parc.N_PARCELAS, "
                                         "parc.CRD_PARCELADO_COM from TB_PARCELAMENTO parc inner join "
                                         "TB_FORMA_PAGTO_SIS fsis on fsis.ID_FMAPGTO = parc.ID_FMAPGTO where "
                                         "lower(fsis.DESCRICAO) like :PIX and parc.STATUS = :STATUS and "
                                         "parc.ENTRADA = :ENTRADA order by parc.ID_PARCELA"));
    q.param(QStringLiteral("PIX")).setString(QStringLiteral("%(pix)%"));
    q.param(QStringLiteral("STATUS")).setString(QStringLiteral("A"));
    q.param(QStringLiteral("ENTRADA")).setString(QStringLiteral("N"));
    return LeParcelas(q, true);
}

// An index of -1, as a box with nothing selected gives, falls back to the first plan. A plan of 4
// with a down payment gives 3.
int NumeroParcelas(const TParcelas &parcelas, int indice, bool bEntrada)
{
    if (parcelas.empty())
        return 0;
    if (indice < 0 || indice >= int(parcelas.size()))
        indice = 0;
    const int n = parcelas[size_t(indice)].N_PARCELAS;
    return bEntrada ? n - 1 : n;
}

// Without a plan nothing is shown. The label goes by the count passed in, the pre-dated box by the
// plan's own N_PARCELAS.
TParceladoCom MostraParceladoCom(const QString &operacao, TModoPOS modo, bool stoneDireto,
                                 const TParcela *plano, int numeroParcelas)
{
    TParceladoCom r;
    if (!plano)
        return r;
    if (operacao == OpCredito() && numeroParcelas > 1 &&
        (modo == TModoPOS::Daxo || (modo == TModoPOS::STONE && stoneDireto))) {
        r.mostraLabel = true;
        r.texto = plano->CRD_PARCELADO_COM == 1 ? QStringLiteral("Parcelado com o Emissor/Adm")
                                                : QStringLiteral("Parcelado com o Lojista");
    }
    r.mostraPreDatado =
        modo == TModoPOS::Daxo && operacao == OpDebitoBanriCompras() && plano->N_PARCELAS == 1;
    return r;
}

// Works on a copy and adds an operation only if it is not there yet, so applying it again after
// another change makes no duplicates.
QStringList FiltraOperacoesIntegradora(const QStringList &operacoes, int integradora,
                                       const QString &sOperacao, bool bAceitarPIX)
{
    QStringList r = operacoes;
    const QString banri = OpDebitoBanriCompras();
    if (integradora != 0) {
        r.removeAll(banri);
    } else if (!r.contains(banri) && (sOperacao.isEmpty() || sOperacao == banri)) {
        // Taking PIX's index puts the new entry just before it. When PIX is absent the entry goes
        // last, and the PIX step below then adds PIX after it, so the order holds both ways.
        const int pix = int(r.indexOf(OpPIX()));
        if (pix >= 0)
            r.insert(pix, banri);
        else
            r.append(banri);
    }
    if (bAceitarPIX && !r.contains(OpPIX()) && (sOperacao.isEmpty() || sOperacao == OpPIX()))
        r.append(OpPIX());
    return r;
}

// An sOperacao outside these lists gives an empty result; "PIX", for example, is left for
// FiltraOperacoesIntegradora to add.
QStringList OperacoesIniciais(const QString &sOperacao, TModoPOS modo)
{
    QStringList todas{OpCredito(), OpDebito()};
    if (modo == TModoPOS::STONE)
        todas << OpVoucher() << OpPrePago();
    QStringList r;
    for (const QString &op : todas)
        if (sOperacao.isEmpty() || sOperacao == op)
            r << op;
    return r;
}

// Goes by list position, not by name, so it depends on the order built above. In the full Daxo
// list 0 is "Crédito", 1 "Débito", 2 "Débito BanriCompras" and 3 "PIX", so just "Débito" has the
// box off. Reordering the lists means changing these numbers.
bool ParcelasHabilitadas(TModoPOS modo, int posicao)
{
    switch (modo) {
    case TModoPOS::Daxo:
        return posicao == 0 || posicao == 2 || posicao == 3;
    case TModoPOS::POS:
        return posicao == 0 || posicao == 1;
    case TModoPOS::STONE:
        return posicao == 0;
    }
    return false;
}

QString DescricaoPedidoStone(const QString &sNomeDoc, int caixa, const QDateTime &agora)
{
    QString r;
    if (!sNomeDoc.isEmpty())
        r = sNomeDoc + QLatin1Char(' ');
    // Pads to three digits and keeps the last three: 7 gives "007" and 1234 gives "234".
    const QString numero = QStringLiteral("000") + QString::number(caixa);
    r += QStringLiteral("caixa ") + numero.right(3) + QStringLiteral(" (") +
         agora.toString(QStringLiteral("dd/MM")) + QLatin1Char(' ') +
         agora.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(')');
    return r;
}

// Credit in 3 with CRD_PARCELADO_COM 1 gives tipo 2, parcelamento 3, tipo_parcelamento 2; a debit
// gives 1, 1, 1.
acquirer::TPreTransacao_Pag MontaPreTransacao(const QString &operacao, bool definidoNoPOS, int numeroParcelas,
                                              const TParcela *plano, const QString &descricao,
                                              platform::Currency valor, const QString &nomeCliente,
                                              const QString &emailCliente)
{
    acquirer::TPreTransacao_Pag p;
    if (definidoNoPOS) {
        p.tipo = p.parcelamento = p.tipo_parcelamento = 0;
    } else {
        // The words searched for are lower-case parts of the Op texts and have to change along
        // with them. Whatever matches none, PIX included, gets tipo 1.
        const QString op = operacao.toLower();
        if (op.contains(QStringLiteral("crédito")) || op.contains(QStringLiteral("pré-pago")))
            p.tipo = 2;
        else if (op.contains(QStringLiteral("voucher")))
            p.tipo = 3;
        else
            p.tipo = 1;
        // Only tipo 2 carries the count. The financing becomes 2 just for more than one instalment
        // on a plan with CRD_PARCELADO_COM 1; a null plan gives 1.
        p.parcelamento = p.tipo == 2 ? numeroParcelas : 1;
        p.tipo_parcelamento = p.parcelamento > 1 && plano && plano->CRD_PARCELADO_COM == 1 ? 2 : 1;
    }
    p.descricao = descricao;
    p.valor = valor;
    p.sNome_Cliente = nomeCliente;
    p.sEmail_Cliente = emailCliente;
    return p;
}

QDate PreDatadoMinimo(const QDate &hoje)
{
    return hoje.addDays(5);
}
QDate PreDatadoMaximo(const QDate &hoje)
{
    return hoje.addDays(100);
}
QDate PreDatadoProposto(const QDate &hoje)
{
    return hoje.addDays(30);
}
// Both ends are included: today + 5 and today + 100 pass, today + 4 and today + 101 do not.
bool PreDatadoPermitido(const QDate &data, const QDate &hoje)
{
    return data.isValid() && data >= PreDatadoMinimo(hoje) && data <= PreDatadoMaximo(hoje);
}

// Ignores letter case, unlike the other comparisons of operations here. Any unknown text also
// becomes "PIX".
QString TipoDaxo(const QString &operacao)
{
    if (Igual(operacao, OpCredito()))
        return QStringLiteral("CREDIT");
    if (Igual(operacao, OpDebito()))
        return QStringLiteral("DEBIT");
    if (Igual(operacao, OpDebitoBanriCompras()))
        return QStringLiteral("BANRICOMPRAS");
    return QStringLiteral("PIX");
}

// Does not set transactionId, the member Resposta_Pedido needs to ask for the answer.
TPayload MontaPedidoDaxo(const TDadosPedidoDaxo &d)
{
    TPayload p;
    p.cardAdministrator = CodigoIntegradora(TIntegradoras(d.terminal.INTEGRADORA));
    p.MachineSerial = d.terminal.SERIAL_POS;
    p.Identification = d.cpfCnpjCliente;
    p.activationCode = d.terminal.CODIGO_ATIVACAO;
    p.printViaCardReceiptEstablishment = d.terminal.IMP_VIA_ESTAB == QLatin1String("S");
    p.Value = d.valor.toDouble();
    p.SystemSerial = d.serialSistema;
    p.DocModel = d.docModel;
    p.DocSerie = 1;
    p.SaleNumber = d.idVenda;
    p.docId = d.idVenda;
    // Set before the instalment fields, which depend on it.
    p.Type = TipoDaxo(d.operacao);
    const bool credito = p.Type == QLatin1String("CREDIT");
    const bool banri = p.Type == QLatin1String("BANRICOMPRAS");
    p.Installments = credito || banri ? d.numeroParcelas : 1;
    // 1 is the issuer or administrator, 2 any other case, a missing plan included. A single
    // instalment leaves the field as TPayload starts it.
    if (credito && d.numeroParcelas > 1)
        p.responsibleForInstallment = d.plano && d.plano->CRD_PARCELADO_COM == 1 ? 1 : 2;
    // The date goes out only for a BanriCompras debit in one instalment with the box ticked;
    // otherwise dt_PreDatado is left unset.
    if (banri && d.preDatado && d.numeroParcelas == 1)
        p.dt_PreDatado = d.dataPreDatado;
    return p;
}

// Names the place of remembered choices, so changing a text would leave the old ones unfound. The
// spellings differ from those ModoPOS reads.
QString SufixoLembrado(TModoPOS modo)
{
    switch (modo) {
    case TModoPOS::STONE:
        return QStringLiteral("POSStone");
    case TModoPOS::Daxo:
        return QStringLiteral("POSDAXO");
    case TModoPOS::POS:
        return QStringLiteral("POS");
    }
    return {};
}

} // namespace tavil::shared::pos
