/*
 * Finds which units of an open sale the promotions in force take and gives each its discount. Le
 * reads the promotions with their trigger and benefit codes, Carrega turns them into lookups, and
 * AdicionaItemVerificaPromo lays out one row per unit. VerificaPromocoes scans those rows,
 * TentaPromocao counts the units a promotion could use, and AplicaPromocao consumes them and
 * writes discount and new price into the row. The rows in m_linhas are the shared state, so
 * loading and adding items come before the scan, and DescontoPromocoes after it.
 */
#include "pos/sale/promotions/promotion_engine.h"

#include <algorithm>

#include "platform/db/query.h"

namespace tavil::pos::promocoes {

using platform::RoundingMode;

namespace {

const QString kVigente = QStringLiteral(
    "p.INICIO <= current_date and p.FIM >= current_date and p.REJEITADA = 0");

Currency Arred2(Currency v)
{
    return v.rounded(2);
}

} // namespace

QString Codigo14(const QString &codigo)
{
    // Both sides of a lookup need this form: "789" becomes "00000000000789", and a 16-character
    // code loses its first two.
    return codigo.trimmed().rightJustified(14, u'0').right(14);
}

TPromocoesVigentes TPromocoesVigentes::Le(platform::db::Connection &conexao)
{
    TPromocoesVigentes v;
    // LIMITE 0 reads as 999 applications. A null LIMITE stays null through the case and becomes 0
    // below, and the scan passes over a promotion with limit 0.
    platform::db::Query q(conexao,
                          QStringLiteral("select p.*, case p.LIMITE when 0 then 999 else p.LIMITE end as "
                                         "LIMITEPROMO from TB_PROMOCOES p where ") +
                              kVigente + QStringLiteral(" order by p.ID"));
    for (q.open(); !q.eof(); q.next()) {
        TPromocao p;
        p.id = q.field(QStringLiteral("ID")).asInteger();
        p.tipo = q.field(QStringLiteral("TIPO")).asString().trimmed();
        p.qtd = q.field(QStringLiteral("QTD")).asCurrency();
        p.det = q.field(QStringLiteral("DET")).asCurrency();
        p.qtdBeneficio = q.field(QStringLiteral("QTD_BENEFICIO")).asCurrency();
        p.limitePromo = q.field(QStringLiteral("LIMITEPROMO")).isNull()
                            ? 0
                            : q.field(QStringLiteral("LIMITEPROMO")).asInteger();
        v.promocoes.push_back(p);
    }
    platform::db::Query i(conexao,
                          QStringLiteral("select lpad(i.CODIGOBARRAS, 14, '0') as CODIGOBARRAS, i.IDPROMOCAO "
                                         "from TB_PROMOCOES_ITENS i join TB_PROMOCOES p on p.ID = i.IDPROMOCAO "
                                         "where ") +
                              kVigente + QStringLiteral(" order by i.ID"));
    for (i.open(); !i.eof(); i.next())
        v.itens.push_back({i.field(QStringLiteral("CODIGOBARRAS")).asString(),
                           i.field(QStringLiteral("IDPROMOCAO")).asInteger(), Currency()});
    platform::db::Query b(conexao,
                          QStringLiteral("select lpad(b.CODIGOBARRAS, 14, '0') as CODIGOBARRAS, b.IDPROMOCAO, "
                                         "b.QUANTIDADE from TB_PROMOCOES_ITENS_BENEF b join TB_PROMOCOES p on "
                                         "p.ID = b.IDPROMOCAO where ") +
                              kVigente + QStringLiteral(" order by b.IDPROMOCAO, b.CODIGOBARRAS"));
    for (b.open(); !b.eof(); b.next())
        v.beneficios.push_back({b.field(QStringLiteral("CODIGOBARRAS")).asString(),
                                b.field(QStringLiteral("IDPROMOCAO")).asInteger(),
                                b.field(QStringLiteral("QUANTIDADE")).asCurrency()});
    // The reader keeps only a pointer, so the connection must outlive the returned promotions. The
    // query runs when a promotion first needs its payment descriptions.
    platform::db::Connection *c = &conexao;
    v.formasPagamento = [c](int idPromocao) {
        platform::db::Query f(*c, QStringLiteral("select ID, DESCRICAO, CODIGO_TIPO_PGTO from "
                                                 "TB_PROMOCOES_FORMA_PGTO where PROMOCOES_ID = :ID order by ID"));
        f.param(QStringLiteral("ID")).setInteger(idPromocao);
        QStringList d;
        for (f.open(); !f.eof(); f.next())
            d << f.field(QStringLiteral("DESCRICAO")).asString();
        return d;
    };
    return v;
}

// Renews the limits, which AplicaPromocao counts down in this copy. The lookups cleared here hold
// ids and positions of the old set.
void TMotorPromocoes::Carrega(TPromocoesVigentes vigentes)
{
    m_vigentes = std::move(vigentes);
    m_posPromocao.clear();
    m_codigosItens.clear();
    m_codigosBeneficios.clear();
    m_promoDoBeneficio.clear();
    m_promoDoItem.clear();
    m_formas.clear();
    for (std::size_t k = 0; k < m_vigentes.promocoes.size(); ++k)
        m_posPromocao.emplace(m_vigentes.promocoes[k].id, k);
    for (const TCodigoPromocao &c : m_vigentes.itens) {
        QStringList &l = m_codigosItens[c.idPromocao];
        if (!l.contains(c.codigoBarras)) // a code listed twice counts its units once
            l << c.codigoBarras;
        // Re-inserting the value already held keeps a code's first promotion: listed for 3 and
        // then for 5, it stays with 3. The order of the queries thus decides which promotion the
        // scan tries.
        m_promoDoItem.insert(c.codigoBarras, m_promoDoItem.value(c.codigoBarras, c.idPromocao));
    }
    for (const TCodigoPromocao &c : m_vigentes.beneficios) {
        QStringList &l = m_codigosBeneficios[c.idPromocao];
        if (!l.contains(c.codigoBarras))
            l << c.codigoBarras;
        m_promoDoBeneficio.insert(c.codigoBarras, m_promoDoBeneficio.value(c.codigoBarras, c.idPromocao));
    }
}

void TMotorPromocoes::AdicionaItemVerificaPromo(int numItem, const QString &idIdentif, const QString &codBarra,
                                                Currency qtdItem, Currency vlrUnit)
{
    // A quantity of 2.5 gives 2 rows and 3.5 gives 4; 0.4 gives none, so that item takes no part
    // in the scan.
    const long long n = qtdItem.rounded(0, RoundingMode::HalfEven).units();
    for (long long k = 0; k < n; ++k) {
        TLinhaVerificaPromo l;
        l.numItem = numItem;
        l.idIdentif = idIdentif;
        l.codBarra = Codigo14(codBarra);
        l.vlrUnitario = l.vlrNovo = vlrUnit;
        m_linhas.push_back(l);
    }
}

// Gives back the units but not the applications: limitePromo stays counted down until the next
// Carrega.
void TMotorPromocoes::ReiniciaVerificacao()
{
    for (TLinhaVerificaPromo &l : m_linhas) {
        l.usadoPromo = 0;
        l.codigoPromo = 0;
        l.qtdUsada = Currency();
        l.vlrDesconto = Currency();
        l.vlrNovo = l.vlrUnitario;
    }
}

const TPromocao *TMotorPromocoes::promocao(int id) const
{
    const auto it = m_posPromocao.find(id);
    return it == m_posPromocao.end() ? nullptr : &m_vigentes.promocoes[it->second];
}

int TMotorPromocoes::PromocaoDoCodigo(const QString &codigo14) const
{
    const auto b = m_promoDoBeneficio.constFind(codigo14);
    if (b != m_promoDoBeneficio.constEnd())
        return b.value();
    return m_promoDoItem.value(codigo14, 0);
}

// Holds row positions, valid only until rows are sorted, added or erased; hence the rebuild right
// after the sort in VerificaPromocoes.
void TMotorPromocoes::indexa()
{
    m_linhasDoCodigo.clear();
    for (std::size_t k = 0; k < m_linhas.size(); ++k)
        m_linhasDoCodigo[m_linhas[k].codBarra].push_back(k);
}

// Starts over after each application, because the free units have changed. It ends because each
// application takes one from a finite limitePromo.
void TMotorPromocoes::VerificaPromocoes()
{
    // The order by code decides which units are consumed first; the stable sort keeps units of one
    // code in the order they were added.
    std::stable_sort(m_linhas.begin(), m_linhas.end(),
                     [](const TLinhaVerificaPromo &a, const TLinhaVerificaPromo &b) { return a.codBarra < b.codBarra; });
    indexa();
    std::size_t i = 0;
    while (i < m_linhas.size()) {
        const int id = PromocaoDoCodigo(m_linhas[i].codBarra);
        if (id < 1) {
            ++i;
            continue;
        }
        ++IdPromoContoleInterno;
        const TPromocao *p = promocao(id);
        if (m_linhas[i].usadoPromo != 1 && p && p->limitePromo > 0 && TentaPromocao(id)) {
            i = 0; // an application: the scan starts again at the first row
            continue;
        }
        ++i;
    }
}

// Adds up the free units of all the promotion's trigger codes, so different products can complete
// it together: with qtd 3, two units of one code and one of another suffice. AplicaPromocao later
// picks its rows by the codigoPromo mark set here.
bool TMotorPromocoes::TentaPromocao(int idPromocao)
{
    const TPromocao *p = promocao(idPromocao);
    if (!p || p->limitePromo <= 0)
        return false;
    Currency soma;
    for (const QString &codigo : m_codigosItens.value(idPromocao)) {
        const auto it = m_linhasDoCodigo.constFind(codigo);
        if (it == m_linhasDoCodigo.constEnd())
            continue;
        for (const std::size_t k : it.value()) {
            TLinhaVerificaPromo &l = m_linhas[k];
            if (l.usadoPromo == 1)
                continue;
            l.codigoPromo = idPromocao;
            soma += l.qtd;
        }
    }
    if (p->qtd > soma)
        return false; // the marks stay
    return AplicaPromocao(idPromocao);
}

bool TMotorPromocoes::AplicaPromocao(int idPromocao)
{
    TPromocao *p = const_cast<TPromocao *>(promocao(idPromocao));
    if (!p || p->limitePromo <= 0)
        return false;
    // An answer to the payment question holds for one application; the next one asks again.
    m_recusadas.clear();
    m_promoBinJaAceita = 0;
    Currency contados;
    // With benefit codes the discount goes to benefit units, up to qtdBeneficio, and the marks of
    // TentaPromocao are replaced; otherwise to the trigger units, up to qtd.
    const Currency aDar = MarcaBeneficios(idPromocao) ? p->qtdBeneficio : p->qtd;
    std::vector<std::size_t> marcadas;
    for (std::size_t k = 0; k < m_linhas.size(); ++k)
        if (m_linhas[k].codigoPromo == idPromocao)
            marcadas.push_back(k);
    if (marcadas.empty())
        return false;
    const Currency nMarcadas(static_cast<long long>(marcadas.size()));
    const Currency cem(100);
    for (const std::size_t k : marcadas) {
        if (contados >= aDar)
            break;
        TLinhaVerificaPromo &l = m_linhas[k];
        if (l.usadoPromo == 1)
            continue;
        const Currency u = l.vlrUnitario;
        Currency desconto;
        Currency novo = u;
        const QString &t = p->tipo;
        if (t == QLatin1String("ADICIONAL_REGALO")) {
            if (ConfirmaPromocaoCartao(idPromocao)) {
                desconto = u;
                novo = u - desconto;
            }
        } else if (t == QLatin1String("DESCUENTO_FIJO")) {
            if (ConfirmaPromocaoCartao(idPromocao)) {
                // One amount shared by the marked rows: det 6 over 3 rows takes 2 from each.
                desconto = p->det / nMarcadas;
                novo = u - desconto;
            }
        } else if (t == QLatin1String("PRECIO_FIJO")) {
            if (!p->qtd.isZero() && ConfirmaPromocaoCartao(idPromocao)) {
                // det is the price of qtd units together: with u 10, qtd 3 and det 24 the discount
                // is (30 - 24) / 3 = 2 and the new price 8.
                desconto = (u * p->qtd - p->det) / p->qtd;
                novo = u - desconto;
            }
        } else if (t == QLatin1String("DESCUENTO_VARIABLE") || t == QLatin1String("ADICIONAL_DESCUENTO")) {
            if (ConfirmaPromocaoCartao(idPromocao)) {
                // det is a percentage: 15 on a price of 10 gives factor 0.85, discount 1.50 and
                // new price 8.50.
                const Currency fator = Currency(1) - p->det / cem;
                desconto = u - u * fator;
                novo = Arred2(u * fator);
            }
        } else if (t == QLatin1String("LLEVA_PAGA")) {
            if (!p->qtd.isZero() && ConfirmaPromocaoCartao(idPromocao)) {
                // Take qtd, pay det: with u 10, qtd 3 and det 2 a unit costs 20 / 3, rounded to
                // 6.67. Only the new price is rounded to cents here, not the discount.
                desconto = u - u * p->det / p->qtd;
                novo = Arred2(u * p->det / p->qtd);
            }
        }
        // Reached after a refused question too, with no discount and the price unchanged, so the
        // scan does not offer this unit again.
        contados += Currency(1);
        l.vlrDesconto = desconto;
        l.vlrNovo = novo;
        l.usadoPromo = 1;
        l.qtdUsada = Currency(1);
        l.idControlePromoInterno = IdPromoContoleInterno;
    }
    MarcaRestoDaVenda(idPromocao);
    --p->limitePromo;
    return true;
}

// Rewrites the mark of every row, with -1 for units outside the benefit list, which
// MarcaRestoDaVenda looks for. Returns false and touches no mark when the promotion has no benefit
// codes.
bool TMotorPromocoes::MarcaBeneficios(int idPromocao)
{
    const auto it = m_codigosBeneficios.constFind(idPromocao);
    if (it == m_codigosBeneficios.constEnd() || it.value().isEmpty())
        return false;
    for (TLinhaVerificaPromo &l : m_linhas)
        l.codigoPromo = it.value().contains(l.codBarra) ? idPromocao : -1;
    return true;
}

// Uses up the units marked -1, so no later promotion of this scan can take them. Their vlrDesconto
// is not touched: a discount already given stays in the total.
void TMotorPromocoes::MarcaRestoDaVenda(int idPromocao)
{
    for (TLinhaVerificaPromo &l : m_linhas) {
        if (l.codigoPromo != -1)
            continue;
        l.codigoPromo = idPromocao;
        l.usadoPromo = 1;
        l.qtdUsada = Currency(1);
        l.idControlePromoInterno = IdPromoContoleInterno;
    }
}

QString TMotorPromocoes::TextoPromocaoCartao(const QStringList &descricoes)
{
    QString meios;
    // Each description goes in front, so A and then B are shown as B, A.
    for (const QString &d : descricoes)
        meios = d + QStringLiteral("\r") + meios;
    return QStringLiteral("Para o cliente ter direito a promoção é necessário que o pagamento seja feito "
                          "utilizando o seguinte meio de pagamento: \r\r") +
           meios +
           QStringLiteral("\r\rCaso contrário a compra deverá ser cancelada.\rO cliente confirma que irá pagar "
                          "com este meio de pagamento?");
}

// Called for each unit but asks at most once per application, as the answer is kept in
// m_promoBinJaAceita or m_recusadas. A promotion without payment descriptions passes unasked.
bool TMotorPromocoes::ConfirmaPromocaoCartao(int idPromocao)
{
    auto it = m_formas.find(idPromocao);
    if (it == m_formas.end())
        it = m_formas.insert(idPromocao, m_vigentes.formasPagamento ? m_vigentes.formasPagamento(idPromocao)
                                                                     : QStringList());
    if (it.value().isEmpty())
        return true;
    if (m_promoBinJaAceita == idPromocao)
        return true;
    if (m_recusadas.contains(idPromocao))
        return false;
    if (pergunta && pergunta(TextoPromocaoCartao(it.value()))) {
        m_promoBinJaAceita = idPromocao;
        FExistePromoBin = true;
        return true;
    }
    m_recusadas << idPromocao;
    return false;
}

TMotorPromocoes::TEstorno TMotorPromocoes::EstornaPromocaoItem(int numItem)
{
    TEstorno e;
    const auto primeira = std::find_if(m_linhas.begin(), m_linhas.end(),
                                       [numItem](const TLinhaVerificaPromo &l) { return l.numItem == numItem; });
    if (primeira != m_linhas.end()) {
        e.achou = true;
        e.primeiraConsumida = primeira->usadoPromo > 0;
        const int aplicacao = primeira->idControlePromoInterno;
        for (const TLinhaVerificaPromo &l : m_linhas)
            if (l.numItem == numItem && l.idControlePromoInterno == aplicacao && l.usadoPromo > 0)
                e.consumido = true;
        m_linhas.erase(std::remove_if(m_linhas.begin(), m_linhas.end(),
                                      [numItem](const TLinhaVerificaPromo &l) { return l.numItem == numItem; }),
                       m_linhas.end());
    }
    // The removed units may have completed a promotion for other items, so every discount is
    // dropped until VerificaPromocoes runs again.
    ReiniciaVerificacao();
    return e;
}

Currency TMotorPromocoes::DescontoPromocoes() const
{
    Currency s;
    for (const TLinhaVerificaPromo &l : m_linhas)
        if (l.usadoPromo == 1)
            s += l.vlrDesconto;
    return s;
}

} // namespace tavil::pos::promocoes
