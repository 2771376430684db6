#include "backoffice/registrations/products/ui/product_code_dialogs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "backoffice/registrations/products/product_checks.h"
#include "platform/core/format.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

namespace {

QTableWidget *Grade(const char *nome, const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TFormSelecionaCEST::TFormSelecionaCEST(platform::db::Connection &conexao, const QString &ncm,
                                       const QString &codCest, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelecionaCEST"));
    setWindowTitle(QStringLiteral("Selecione o CEST"));
    resize(640, 320);
    auto *v = new QVBoxLayout(this);
    dbgSeleciona = Grade("dbgSeleciona",
                         {QStringLiteral("NCM"), QStringLiteral("CEST"), QStringLiteral("Descrição")}, this);
    v->addWidget(dbgSeleciona);
    m_linhas = CestsDoNcm(conexao, ncm);
    dbgSeleciona->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const auto &l = m_linhas[size_t(r)];
        dbgSeleciona->setItem(r, 0, new QTableWidgetItem(l.ncm));
        dbgSeleciona->setItem(r, 1, new QTableWidgetItem(l.cest));
        dbgSeleciona->setItem(r, 2, new QTableWidgetItem(l.descricao));
    }
    if (const int atual = LinhaCestAtual(m_linhas, codCest); atual >= 0)
        dbgSeleciona->selectRow(atual);
    connect(dbgSeleciona, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
}

QString TFormSelecionaCEST::cestEscolhido() const
{
    const int r = dbgSeleciona->currentRow();
    return r >= 0 && r < int(m_linhas.size()) ? m_linhas[size_t(r)].cest : QString();
}

void TFormSelecionaCEST::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

TfmEstProdutoEmpresa::TfmEstProdutoEmpresa(platform::db::Connection &conexao, int idIdentificador,
                                           int casasQtde, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmEstProdutoEmpresa"));
    setWindowTitle(QStringLiteral("Quantidade de Produto por Empresa"));
    resize(600, 260);
    auto *v = new QVBoxLayout(this);
    grid = Grade("grid",
                 {QStringLiteral("CNPJ"), QStringLiteral("Nome"), QStringLiteral("Quantidade Atual"),
                  QStringLiteral("Quantidade Reservada")},
                 this);
    v->addWidget(grid);
    const auto linhas = QuantidadesPorEmpresa(conexao, idIdentificador);
    grid->setRowCount(int(linhas.size()));
    const int casas = std::clamp(casasQtde, 0, 4);
    for (int r = 0; r < int(linhas.size()); ++r) {
        const auto &l = linhas[size_t(r)];
        grid->setItem(r, 0, new QTableWidgetItem(l.cnpj));
        grid->setItem(r, 1, new QTableWidgetItem(l.nome));
        grid->setItem(r, 2, new QTableWidgetItem(TextoNumeroMensagem(l.qtdAtual.rounded(casas))));
        grid->setItem(r, 3, new QTableWidgetItem(TextoNumeroMensagem(l.qtdReservada.rounded(casas))));
    }
    auto *b = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(b);
}

TFBuscaSimilares::TFBuscaSimilares(platform::db::Connection &conexao, int iId_Identificador, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FBuscaSimilares"));
    setWindowTitle(QStringLiteral("Produtos Similares"));
    resize(820, 360);
    auto *v = new QVBoxLayout(this);
    dbgSimilares = Grade("dbgSimilares",
                         {QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Descrição"),
                          QStringLiteral("Qtde"), QStringLiteral("Preço venda"),
                          QStringLiteral("Preço atacado"), QStringLiteral("Adicional")},
                         this);
    dbgSimilares->horizontalHeader()->setStretchLastSection(false);
    dbgSimilares->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    v->addWidget(dbgSimilares);
    const QString adicional = shared::LeParametro(conexao, QStringLiteral("AD_ESTOQUE1")).trimmed();
    if (adicional.isEmpty())
        dbgSimilares->setColumnHidden(6, true);
    else
        dbgSimilares->horizontalHeaderItem(6)->setText(adicional);
    const QString mascara =
        MascaraSimilares(shared::LeParametro(conexao, QStringLiteral("CASAS_DEC_QTDE")).trimmed().toInt());
    auto numero = [&mascara](Currency valor) {
        auto *i = new QTableWidgetItem(
            platform::FormatFloat(mascara.isEmpty() ? QStringLiteral(",0.00") : mascara, valor));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    m_linhas = SimilaresDoProduto(conexao, iId_Identificador);
    dbgSimilares->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const auto &l = m_linhas[size_t(r)];
        dbgSimilares->setItem(r, 0,
                              new QTableWidgetItem(QStringLiteral("%1").arg(l.idIdentificadorSimilar, 6, 10,
                                                                            QLatin1Char('0'))));
        dbgSimilares->setItem(r, 1, new QTableWidgetItem(l.referencia));
        dbgSimilares->setItem(r, 2, new QTableWidgetItem(l.descricao));
        dbgSimilares->setItem(r, 3, numero(l.qtdAtual));
        dbgSimilares->setItem(r, 4, numero(l.prcVenda));
        dbgSimilares->setItem(r, 5, numero(l.prcAtacado));
        dbgSimilares->setItem(r, 6, new QTableWidgetItem(l.adicional1));
    }
    if (!m_linhas.empty())
        dbgSimilares->selectRow(0);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setToolTip(QStringLiteral("Confirmar a inclusão do produto nos itens"));
    btnConfirmar->setEnabled(!m_linhas.empty());
    v->addWidget(btnConfirmar, 0, Qt::AlignRight);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(dbgSimilares, &QTableWidget::cellDoubleClicked, this, [this] { btnConfirmarClick(); });
}

std::optional<TSimilarEscolha> TFBuscaSimilares::escolhido() const
{
    const int r = dbgSimilares->currentRow();
    if (r < 0 || r >= int(m_linhas.size()))
        return std::nullopt;
    return m_linhas[size_t(r)];
}

void TFBuscaSimilares::btnConfirmarClick()
{
    if (escolhido())
        accept();
}

void TFBuscaSimilares::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        btnConfirmarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace tavil::backoffice
