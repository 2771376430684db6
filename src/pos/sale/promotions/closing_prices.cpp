#include "pos/sale/promotions/closing_prices.h"

#include <algorithm>
#include <vector>

#include "platform/dataset/client_dataset.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "shared/routines/prices/wholesale_rules.h"

namespace tavil::pos::promocoes {

using platform::dataset::ClientDataSet;
using shared::TFunc_PrcAtacado;

namespace {

Currency valor(const ClientDataSet &ds, const char *campo)
{
    return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
}

void define(ClientDataSet &ds, const char *campo, Currency v)
{
    ds.fieldByName(QString::fromLatin1(campo)).setAsCurrency(v);
}

int inteiro(const ClientDataSet &ds, const char *campo)
{
    const auto &f = ds.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? 0 : int(f.asInteger());
}

// An imported order, service order or pre-sale (its id not 0).
bool DocumentoImportado(const nfce::TfrmNFCeGravacao &g)
{
    const auto temId = [](const auto &documentos) {
        return std::any_of(documentos.begin(), documentos.end(), [](const auto &d) { return d.id != 0; });
    };
    const TDocumentosImportadosVenda &importados = g.Aberta.importados;
    return temId(importados.pedidos) || temId(importados.ordensServico) || temId(importados.preVendas);
}

// Closes the wait message when the scope ends, whatever way it ends.
class TAguardeAberto
{
public:
    explicit TAguardeAberto(const std::function<void(bool)> &aguarde) : m_aguarde(aguarde)
    {
        if (m_aguarde)
            m_aguarde(true);
    }
    ~TAguardeAberto()
    {
        if (m_aguarde)
            m_aguarde(false);
    }
    TAguardeAberto(const TAguardeAberto &) = delete;
    TAguardeAberto &operator=(const TAguardeAberto &) = delete;

private:
    const std::function<void(bool)> &m_aguarde;
};

struct TGrupoAtacado
{
    qint64 id = 0;
    Currency qtdAtacado, prcAtacado, qtdSomada;
};

} // namespace

void DistribuiDescontosPromocao(const TMotorPromocoes &motor, ClientDataSet &produtos)
{
    const int n = produtos.recordCount();
    struct TItem
    {
        QString codigo;
        Currency qtd, usados, desconto;
        int codigoPromo = 0;
        bool mudou = false;
    };
    std::vector<TItem> itens(n);
    for (int i = 0; i < n; ++i) {
        produtos.setRecNo(i + 1);
        itens[i].codigo = Codigo14(produtos.fieldByName(QStringLiteral("COD_BARRA")).asString());
        itens[i].qtd = valor(produtos, "QTD_ITEM");
        itens[i].usados = valor(produtos, "QTDUSADOSCANNTECH");
        itens[i].codigoPromo = inteiro(produtos, "CODPROMOSCANNTECH");
    }
    std::vector<const TLinhaVerificaPromo *> usadas;
    for (const TLinhaVerificaPromo &l : motor.linhas())
        if (l.usadoPromo == 1)
            usadas.push_back(&l);
    std::stable_sort(usadas.begin(), usadas.end(), [](const TLinhaVerificaPromo *a, const TLinhaVerificaPromo *b) {
        return a->codBarra < b->codBarra;
    });
    for (const TLinhaVerificaPromo *l : usadas) {
        const auto it = std::find_if(itens.begin(), itens.end(), [l](const TItem &i) {
            return i.qtd > i.usados && i.codigo == l->codBarra;
        });
        if (it == itens.end())
            continue; // a unit without an item to take it is dropped
        it->desconto = std::max(it->desconto + l->vlrDesconto, Currency());
        it->usados += Currency(1);
        it->codigoPromo = l->codigoPromo;
        it->mudou = true;
    }
    for (int i = 0; i < n; ++i) {
        produtos.setRecNo(i + 1);
        produtos.edit();
        define(produtos, "VLR_DESC_SCANN", itens[i].desconto);
        if (itens[i].mudou) {
            produtos.fieldByName(QStringLiteral("QTDUSADOSCANNTECH")).setAsFloat(itens[i].usados.toDouble());
            produtos.fieldByName(QStringLiteral("CODPROMOSCANNTECH")).setAsInteger(itens[i].codigoPromo);
        }
        produtos.post();
    }
}

void AplicaPromocoes(TMotorPromocoes &motor, nfce::TfrmNFCeGravacao &gravacao,
                     const std::function<void()> &recalculaComPromocoes)
{
    motor.CarregaPromocoes(gravacao.Connection());
    motor.VerificaPromocoes();
    DistribuiDescontosPromocao(motor, gravacao.cdsProdutos);
    if (recalculaComPromocoes)
        recalculaComPromocoes();
    ClientDataSet &nota = gravacao.cdsNota;
    nota.edit();
    nota.fieldByName(QStringLiteral("DESC_SCANNTECH")).setAsFloat(motor.DescontoPromocoes().toDouble());
    nota.post();
}

void AplicaPrecoAtacado(nfce::TfrmNFCeGravacao &gravacao, const QString &campoGrade,
                        const std::function<void(bool mostra)> &aguarde)
{
    ClientDataSet &nota = gravacao.cdsNota;
    nota.edit();
    define(nota, "DESC_ATACADO", Currency());
    nota.post();
    if (DocumentoImportado(gravacao))
        return;
    const TAguardeAberto espera(aguarde);
    ClientDataSet &p = gravacao.cdsProdutos;
    const QString campo = campoGrade.isEmpty() ? QStringLiteral("ID_IDENTIF") : campoGrade;
    const auto chave = [&] {
        const auto &f = p.fieldByName(campo);
        return f.isNull() ? qint64(0) : f.asInteger();
    };
    std::vector<TGrupoAtacado> grupos;
    for (int i = 1; i <= p.recordCount(); ++i) {
        p.setRecNo(i);
        const qint64 id = chave();
        auto g = std::find_if(grupos.begin(), grupos.end(), [id](const TGrupoAtacado &x) { return x.id == id; });
        if (g == grupos.end()) {
            grupos.push_back({id, valor(p, "QTD_ATACADO"), valor(p, "PRC_ATACADO"), valor(p, "QTD_ITEM")});
        } else {
            g->qtdSomada += valor(p, "QTD_ITEM");
            g->qtdAtacado = valor(p, "QTD_ATACADO");
            g->prcAtacado = valor(p, "PRC_ATACADO");
        }
    }
    const bool clienteAtacado =
        !gravacao.cdsCliente.isEmpty() &&
        gravacao.cdsCliente.fieldByName(QStringLiteral("ATACADO")).asString().trimmed() == QLatin1String("S");
    for (const TGrupoAtacado &g : grupos) {
        if (g.prcAtacado <= Currency())
            continue;
        if (!clienteAtacado && (g.qtdAtacado <= Currency() || g.qtdSomada < g.qtdAtacado))
            continue;
        Currency contada;
        for (int i = 1; i <= p.recordCount(); ++i) {
            p.setRecNo(i);
            if (chave() != g.id)
                continue;
            const Currency qtd = valor(p, "QTD_ITEM");
            Currency aplicar =
                TFunc_PrcAtacado::Qtd_Aplicar(inteiro(p, "TP_PRC_ATACADO"), contada, qtd, g.qtdSomada, g.qtdAtacado);
            if (clienteAtacado)
                aplicar = qtd;
            if (aplicar <= Currency())
                continue;
            const Currency unit = valor(p, "VLR_UNIT");
            const Currency desc = valor(p, "VLR_DESC");
            const Currency novo = TFunc_PrcAtacado::Calcula_PrcAtacado_Aplicar(aplicar, qtd, unit, g.prcAtacado);
            p.edit();
            define(p, "QTD_ATACADO_ITEM", aplicar);
            if (qtd * novo <= qtd * unit - desc) {
                define(p, "PRC_ORIGINAL", unit);
                define(p, "DESC_ORIGINAL", desc);
                define(p, "VLR_UNIT", novo);
                define(p, "VLR_DESC", Currency());
                const Currency antes = valor(nota, "SUBTOTAL");
                const Currency depois = antes - ((qtd * unit).rounded(2) - desc) + (qtd * novo).rounded(2);
                nota.edit();
                define(nota, "SUBTOTAL", depois);
                define(nota, "DESC_ATACADO", valor(nota, "DESC_ATACADO") + (antes - depois));
                nota.post();
            }
            p.post();
        }
    }
}

std::optional<Currency> EstornaPromocaoItem(TMotorPromocoes &motor, ClientDataSet &produtos)
{
    const TMotorPromocoes::TEstorno e = motor.EstornaPromocaoItem(inteiro(produtos, "Num_Item"));
    if (e.consumido) {
        produtos.edit();
        define(produtos, "VLR_DESC", Currency());
        produtos.fieldByName(QStringLiteral("CODPROMOSCANNTECH")).setAsInteger(0);
        produtos.post();
    }
    const Currency desconto = valor(produtos, "VLR_DESC");
    if (!e.primeiraConsumida && desconto > Currency())
        return desconto;
    return std::nullopt;
}

} // namespace tavil::pos::promocoes
