/*
 * Puts up the dialogs around a product's codes: choosing a CEST, seeing quantities per company,
 * choosing a similar product and generating references. Each loads its rows from the database into
 * a grid, and those that give back or change rows keep them in m_linhas, where the grid row is
 * also the index. That match rests on the grids never being sorted. The choosing dialogs are read
 * through their getters after being accepted, while the reference dialog writes its result itself
 * before it closes.
 */
#include "backoffice/registrations/products/ui/product_code_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "backoffice/registrations/products/product_checks.h"
#include "platform/core/format.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Common set-up of the grids here: read-only, one whole row selected at a time, no rows yet. A
// dialog that needs something else changes it after the call.
QTableWidget *Grade(const char *nome, const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false); // Tab goes on to the next control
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
    // Kept beyond the constructor because cestEscolhido() reads the code from here and not from
    // the cell's text.
    m_linhas = CestsDoNcm(conexao, ncm);
    dbgSeleciona->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const auto &l = m_linhas[size_t(r)];
        dbgSeleciona->setItem(r, 0, new QTableWidgetItem(l.ncm));
        dbgSeleciona->setItem(r, 1, new QTableWidgetItem(l.cest));
        dbgSeleciona->setItem(r, 2, new QTableWidgetItem(l.descricao));
    }
    // A negative answer means the product's present CEST isn't among those of the NCM, and no row
    // is preselected.
    if (const int atual = LinhaCestAtual(m_linhas, codCest); atual >= 0)
        dbgSeleciona->selectRow(atual);
    connect(dbgSeleciona, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
}

// Empty when the grid has no current row, for instance when the NCM has no CEST. It doesn't tell
// whether the dialog was accepted; that is exec()'s result.
QString TFormSelecionaCEST::cestEscolhido() const
{
    const int r = dbgSeleciona->currentRow();
    return r >= 0 && r < int(m_linhas.size()) ? m_linhas[size_t(r)].cest : QString();
}

// Enter confirms the current row as a double click does. Other keys keep their usual meaning, such
// as Escape to cancel.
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
    // Holds the setting between 0 and 4 decimals, so 6 becomes 4 and -1 becomes 0. With 2 decimals
    // a quantity of 1.2345 is rounded to 1.23 before it is turned into text.
    const int casas = std::clamp(casasQtde, 0, 4);
    for (int r = 0; r < int(linhas.size()); ++r) {
        const auto &l = linhas[size_t(r)];
        grid->setItem(r, 0, new QTableWidgetItem(l.cnpj));
        grid->setItem(r, 1, new QTableWidgetItem(l.nome));
        grid->setItem(r, 2, new QTableWidgetItem(TextoNumeroMensagem(l.qtdAtual.rounded(casas))));
        grid->setItem(r, 3, new QTableWidgetItem(TextoNumeroMensagem(l.qtdReservada.rounded(casas))));
    }
    auto *b = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role in QDialogButtonBox, so rejected is the signal it sends.
    connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(b);
}

// The connection is kept as a member because the list can be loaded again for another product. The
// order matters: the mask and btnConfirmar must exist before setIId_Identificador runs at the end,
// as it uses both.
TFBuscaSimilares::TFBuscaSimilares(platform::db::Connection &conexao, int iId_Identificador, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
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
    // The description in column 2 takes the spare width here in place of the last column, which
    // may be hidden.
    dbgSimilares->horizontalHeader()->setStretchLastSection(false);
    dbgSimilares->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    v->addWidget(dbgSimilares);
    // The last column carries an extra field named by the installation: the parameter's text
    // becomes its heading, and without a text the column is hidden.
    const QString adicional = shared::LeParametro(conexao, QStringLiteral("AD_ESTOQUE1")).trimmed();
    if (adicional.isEmpty())
        dbgSimilares->setColumnHidden(6, true);
    else
        dbgSimilares->horizontalHeaderItem(6)->setText(adicional);
    // A missing or non-numeric parameter reads as 0 decimals.
    m_mascara =
        MascaraSimilares(shared::LeParametro(conexao, QStringLiteral("CASAS_DEC_QTDE")).trimmed().toInt());
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setToolTip(QStringLiteral("Confirmar a inclusão do produto nos itens"));
    v->addWidget(btnConfirmar, 0, Qt::AlignRight);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(dbgSimilares, &QTableWidget::cellDoubleClicked, this, [this] { btnConfirmarClick(); });
    setIId_Identificador(iId_Identificador);
}

// Loads and shows the similars of another product, replacing the former list. An id of 0 or less
// runs no query and leaves the grid empty with "Confirmar" disabled.
void TFBuscaSimilares::setIId_Identificador(int idIdentificador)
{
    m_idIdentificador = idIdentificador;
    auto numero = [this](Currency valor) {
        auto *i = new QTableWidgetItem(
            platform::FormatFloat(m_mascara.isEmpty() ? QStringLiteral(",0.00") : m_mascara, valor));
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    m_linhas =
        idIdentificador > 0 ? SimilaresDoProduto(m_conexao, idIdentificador) : std::vector<TSimilarEscolha>{};
    dbgSimilares->clearContents();
    dbgSimilares->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const auto &l = m_linhas[size_t(r)];
        // The code is filled with zeros to six digits, so 42 shows as 000042; a longer one, such
        // as 1234567, is shown whole.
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
    // The first row is selected so that Enter can confirm at once.
    if (!m_linhas.empty())
        dbgSimilares->selectRow(0);
    btnConfirmar->setEnabled(!m_linhas.empty());
}

QString TFBuscaSimilares::descricaoEscolhida() const
{
    const auto e = escolhido();
    return e ? e->descricao : QString();
}

// Hands out a copy of the current row, which stays valid after the dialog is gone or loaded again;
// nothing when no row is current.
std::optional<TSimilarEscolha> TFBuscaSimilares::escolhido() const
{
    const int r = dbgSimilares->currentRow();
    if (r < 0 || r >= int(m_linhas.size()))
        return std::nullopt;
    return m_linhas[size_t(r)];
}

// Shared by the button, the double click and Enter. Without a current row the dialog stays open,
// so an accepted dialog has a choice to give.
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

TFormEstoque_Codigo_Referencia::TFormEstoque_Codigo_Referencia(platform::db::Connection &conexao,
                                                               QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormEstoque_Codigo_Referencia"));
    setWindowTitle(QStringLiteral("Gerar Referência"));
    resize(760, 420);
    auto *v = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Gerar referência para:"), this);
    auto *g = new QHBoxLayout(grupo);
    rbTodos = new QRadioButton(QStringLiteral("Todos os Produtos"), grupo);
    rbSemReferencia = new QRadioButton(QStringLiteral("Produtos sem referência"), grupo);
    // Set before the toggled signal is connected further down, so the constructor doesn't start a
    // query.
    rbSemReferencia->setChecked(true);
    g->addWidget(rbTodos);
    g->addWidget(rbSemReferencia);
    v->addWidget(grupo);
    grid = Grade("grid",
                 {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Und."),
                  QStringLiteral("Referência"), QStringLiteral("Status")},
                 this);
    // Here several rows can be chosen, and a click adds a row or takes it out without clearing the
    // others.
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // leSelecao and btnGerarClick match grid rows to m_linhas by number, which sorting would
    // break.
    grid->setSortingEnabled(false);
    v->addWidget(grid);
    auto *botoes = new QHBoxLayout;
    btnSelecionarTodos = new QPushButton(QStringLiteral("Selecionar todos"), this);
    btnGerar = new QPushButton(QStringLiteral("Gerar Referência"), this);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    lblStatus = new QLabel(this);
    botoes->addWidget(lblStatus, 1);
    botoes->addWidget(btnSelecionarTodos);
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnGravar);
    v->addLayout(botoes);
    // One connection is enough: the two buttons exclude each other within the group, so rbTodos
    // toggles at each change in either direction.
    connect(rbTodos, &QRadioButton::toggled, this, [this] { Aplicar(); });
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { btnSelecionarTodosClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
}

// The list is loaded at the first showing and not in the constructor, because the opener can set
// the "identificadores" property only once the dialog exists. A show event also comes when a
// minimised window is restored; m_mostrado keeps that from reloading the list and dropping
// references generated but not yet stored.
void TFormEstoque_Codigo_Referencia::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_mostrado) {
        m_mostrado = true;
        Aplicar();
    }
}

// Reads the list afresh for the chosen option, which discards references generated but not stored.
// All rows start out selected.
void TFormEstoque_Codigo_Referencia::Aplicar()
{
    QList<int> ids;
    // The property holds the identifiers as a list of variants; when it was never set, ids stays
    // empty.
    for (const QVariant &v : property("identificadores").toList())
        ids << v.toInt();
    m_linhas = ListaGeracaoReferencia(m_conexao, ids, rbSemReferencia->isChecked());
    lblStatus->clear();
    mostra();
    grid->selectAll();
    btnGerar->setEnabled(!m_linhas.empty());
}

void TFormEstoque_Codigo_Referencia::mostra()
{
    grid->clearContents();
    grid->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const auto &l = m_linhas[size_t(r)];
        grid->setItem(r, 0, new QTableWidgetItem(QString::number(l.idIdentificador)));
        grid->setItem(r, 1, new QTableWidgetItem(l.descricao));
        grid->setItem(r, 2, new QTableWidgetItem(l.uniMedida));
        grid->setItem(r, 3, new QTableWidgetItem(l.referencia));
        grid->setItem(r, 4, new QTableWidgetItem(l.status));
    }
}

void TFormEstoque_Codigo_Referencia::leSelecao()
{
    // Overwrites the mark on every row, so rows deselected since the last run are cleared too.
    for (int r = 0; r < int(m_linhas.size()); ++r)
        m_linhas[size_t(r)].selecionada = grid->selectionModel()->isRowSelected(r, QModelIndex());
}

void TFormEstoque_Codigo_Referencia::btnSelecionarTodosClick()
{
    grid->selectAll();
}

// Works in memory only; the references reach the database with "Gravar".
void TFormEstoque_Codigo_Referencia::btnGerarClick()
{
    leSelecao();
    GeraReferenciasSelecionadas(m_linhas);
    // Only the text of the reference cells is replaced. The cells exist because mostra() filled
    // every row.
    for (int r = 0; r < int(m_linhas.size()); ++r)
        grid->item(r, 3)->setText(m_linhas[size_t(r)].referencia);
    lblStatus->setText(QStringLiteral("Referência aplicada aos itens selecionados"));
}

// The grid's selection isn't read again here: what gets stored depends on m_linhas as the last
// "Gerar Referência" or reload left it, and selecting other rows afterwards doesn't change that.
void TFormEstoque_Codigo_Referencia::btnGravarClick()
{
    const std::vector<TReferenciaGerada> linhas = ReferenciasParaGravar(m_linhas);
    if (linhas.empty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados para gravar."),
                               platform::MessageKind::Information);
        return;
    }
    QString falha;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool gravou = GravaReferencias(m_conexao, linhas, &falha);
    // Restored before any message appears, as the wait cursor would otherwise lie over the message
    // box. Each override needs exactly one restore.
    QApplication::restoreOverrideCursor();
    if (gravou) {
        shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."),
                               platform::MessageKind::Information);
        accept();
        return;
    }
    // The specific cause comes first, then the general notice. The dialog closes after a failure
    // too, so the generated references are gone and have to be generated again.
    shared::MostraMensagem(falha, platform::MessageKind::Warning);
    shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                           platform::MessageKind::Warning);
    reject();
}

} // namespace tavil::backoffice
