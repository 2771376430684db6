/*
 * Shows a chart account's cost centres in a grid, lets the user edit each share or amount, and
 * hands the result back on OK. The constructor merges the account's centres with the caller's
 * split into m_linhas, which is the working copy; the grid is just a drawing of it, rebuilt by
 * mostra after every edit. Sums, checks and bulk calculation go to the rules functions of the
 * purchase namespace, run over m_linhas. The caller's list changes only in btnOKClick, so it must
 * outlive the dialog.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_centro_custos.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"

namespace tavil::backoffice::purchase {

using platform::Currency;

namespace {
QString Texto(Currency c)
{
    // Two decimals with a thousands separator, used for shares and amounts alike.
    return platform::FormatFloat(QStringLiteral(",0.00"), c);
}
} // namespace

TFNFCompraCentroCustos::TFNFCompraCentroCustos(int, QWidget *owner, platform::db::Connection &conexao,
                                               int idContaPlano, Currency total, TRateioCentroCustos *rateio)
    : QDialog(owner), m_conexao(conexao), m_idContaPlano(idContaPlano), m_total(total), m_destino(rateio)
{
    setObjectName(QStringLiteral("TFNFCompraCentroCustos"));
    setWindowTitle(QStringLiteral("Centro de Custos"));
    resize(520, 320);
    auto *raiz = new QVBoxLayout(this);
    lblMsgCompra = new QLabel(QStringLiteral("Os valores são rateados pelos itens da compra."), this);
    lblMsgCompra->setObjectName(QStringLiteral("lblMsgCompra"));
    raiz->addWidget(lblMsgCompra);
    grdCentroCustos = new QTableWidget(this);
    grdCentroCustos->setObjectName(QStringLiteral("grdCentroCustos"));
    grdCentroCustos->setColumnCount(3);
    grdCentroCustos->setHorizontalHeaderLabels(
        {QStringLiteral("Centro de Custo"), QStringLiteral("Percentual"), QStringLiteral("Valor")});
    grdCentroCustos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdCentroCustos->verticalHeader()->hide();
    raiz->addWidget(grdCentroCustos);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    raiz->addWidget(lblTotal);
    auto *botoes = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, &TFNFCompraCentroCustos::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The account's cost centres; the shares already split kept.
    const TRateioCentroCustos doPlano = CentrosCustoDoPlano(conexao, idContaPlano);
    // Counts the account's own centres only. Rows added further down from the caller's list do not
    // raise it, so it can be smaller than the number of grid rows.
    FQtdCentroCustos = int(doPlano.size());
    for (const TCentroCustoRateio &c : doPlano) {
        TCentroCustoRateio linha = c;
        // A centre already in the caller's list keeps its share and amount, but takes its
        // description from the account. If the list repeats a centre, the last entry wins.
        if (rateio)
            for (const TCentroCustoRateio &r : *rateio)
                if (r.idCC == c.idCC)
                    linha = {c.idCC, c.descricao, r.percentual, r.valor};
        m_linhas.push_back(linha);
    }
    // Centres the caller had split that are not among the account's go to the end of the list, so
    // opening the dialog and pressing OK does not drop them.
    if (rateio)
        for (const TCentroCustoRateio &r : *rateio)
            if (std::none_of(m_linhas.begin(), m_linhas.end(),
                             [&r](const auto &l) { return l.idCC == r.idCC; }))
                m_linhas.push_back(r);
    mostra();
    // Connected after the first drawing, and guarded by m_mostrando for the later ones, because
    // filling a cell emits cellChanged just as typing does.
    connect(grdCentroCustos, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (m_mostrando || linha < 0 || linha >= int(m_linhas.size()))
            return;
        // Text that is not a number counts as zero, so a cleared cell removes the share or the
        // amount.
        Currency v;
        if (!Currency::tryParse(grdCentroCustos->item(linha, coluna)->text().trimmed(), &v))
            v = Currency();
        // A typed share sets the amount from the total: 25 over a total of 200.00 gives 50.00,
        // rounded to two decimals. A typed amount is taken as it is and leaves the share alone.
        if (coluna == 1) {
            m_linhas[std::size_t(linha)].percentual = v;
            m_linhas[std::size_t(linha)].valor = (m_total * v / Currency(100)).rounded(2);
        } else if (coluna == 2) {
            m_linhas[std::size_t(linha)].valor = v;
        }
        // Redraws everything so that the derived amount, the formatting and the totals line
        // follow. The cell's text must be read before this, since mostra replaces the item it came
        // from.
        mostra();
    });
}

void TFNFCompraCentroCustos::mostra()
{
    // Held up during the whole redraw; without it each setItem would re-enter the cellChanged
    // handler, which calls mostra again.
    m_mostrando = true;
    grdCentroCustos->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const TCentroCustoRateio &l = m_linhas[std::size_t(i)];
        auto *nome = new QTableWidgetItem(l.descricao);
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        // The table takes ownership of the item and deletes the one it replaces, so no item
        // pointer may be kept across a redraw.
        grdCentroCustos->setItem(i, 0, nome);
        grdCentroCustos->setItem(i, 1, new QTableWidgetItem(Texto(l.percentual)));
        grdCentroCustos->setItem(i, 2, new QTableWidgetItem(Texto(l.valor)));
    }
    lblTotal->setText(QStringLiteral("Total: ") + Texto(m_total) + QStringLiteral("    Rateado: ") +
                      Texto(SomarValores()));
    m_mostrando = false;
}

void TFNFCompraCentroCustos::CalcularValores(TCalculoValores calculo)
{
    // The qualified name is needed: inside the class the plain one finds this method and hides the
    // rules function.
    purchase::CalcularValores(m_linhas, m_total, calculo);
    mostra();
}

Currency TFNFCompraCentroCustos::SomarValores() const
{
    return purchase::SomarValores(m_linhas);
}

bool TFNFCompraCentroCustos::Valida_PlanoContas()
{
    return purchase::Valida_PlanoContas(m_conexao, m_idContaPlano, m_linhas);
}

bool TFNFCompraCentroCustos::ValoresOk() const
{
    return purchase::ValoresOk(m_linhas, m_total);
}

TRateioCentroCustos TFNFCompraCentroCustos::Rateio() const
{
    // Rows with neither a positive share nor a positive amount are left out, so the caller does
    // not receive the account's untouched centres.
    TRateioCentroCustos r;
    for (const TCentroCustoRateio &l : m_linhas)
        if (l.percentual > Currency() || l.valor > Currency())
            r.push_back(l);
    return r;
}

void TFNFCompraCentroCustos::btnOKClick()
{
    // Without a destination the dialog still closes as accepted, and the rows can be read through
    // Rateio. With one, its former content is replaced whole.
    if (m_destino)
        *m_destino = Rateio();
    accept();
}

} // namespace tavil::backoffice::purchase
