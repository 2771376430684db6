/*
 * Two modal-style dialogs over the product list, plus their registration by name. The first keeps
 * a vector of products and a grid that mirrors it row by row: a reload fills both, generating
 * codes changes the vector and then the grid cells, and saving hands the vector to the database
 * routine. The second keeps no list; it turns its buttons into an options record, has the file
 * written and remembers the path. Both report every outcome in a message box and close through
 * accept() on success, so the caller can tell from the dialog result whether something was stored
 * or written.
 */
#include "backoffice/labels/ui/stock_tool_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

#include "backoffice/labels/terminal_file.h"
#include "platform/db/db_error.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::labels {

// The grid starts empty, because the product identifiers arrive in a property set after
// construction; showEvent does the first load.
TFormEstoque_Codigo_Barras::TFormEstoque_Codigo_Barras(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormEstoque_Codigo_Barras"));
    setWindowTitle(QStringLiteral("Gerar Código de Barras"));
    resize(640, 460);
    auto *v = new QVBoxLayout(this);
    v->addWidget(
        new QLabel(QStringLiteral("Selecione os parâmetros para geração do código de barras"), this));
    auto *linha = new QHBoxLayout;
    auto *unidades = new QGroupBox(QStringLiteral("Unidades de Medida"), this);
    auto *u = new QHBoxLayout(unidades);
    cbxKG = new QCheckBox(QStringLiteral("KG"), unidades);
    cbxKG->setObjectName(QStringLiteral("cbxKG"));
    cbxKU = new QCheckBox(QStringLiteral("KU"), unidades);
    cbxKU->setObjectName(QStringLiteral("cbxKU"));
    // Ticked before the connections at the end are made, so these defaults do not start a query
    // while the dialog is still being built.
    cbxKG->setChecked(true);
    cbxKU->setChecked(true);
    u->addWidget(cbxKG);
    u->addWidget(cbxKU);
    linha->addWidget(unidades);
    auto *substituir = new QGroupBox(QStringLiteral("Gerar código de barras para:"), this);
    substituir->setObjectName(QStringLiteral("rbSubstituir"));
    auto *s = new QHBoxLayout(substituir);
    rbTodosProdutos = new QRadioButton(QStringLiteral("Todos Produtos"), substituir);
    rbTodosProdutos->setObjectName(QStringLiteral("rbTodosProdutos"));
    rbSemCodigo = new QRadioButton(QStringLiteral("Produtos sem código de barras"), substituir);
    rbSemCodigo->setObjectName(QStringLiteral("rbSemCodigo"));
    // Both radio buttons share the group box as parent, so Qt keeps them exclusive: checking one
    // clears the other.
    rbSemCodigo->setChecked(true);
    s->addWidget(rbTodosProdutos);
    s->addWidget(rbSemCodigo);
    linha->addWidget(substituir, 1);
    v->addLayout(linha);
    gridProdutos = new QTableWidget(0, 4, this);
    gridProdutos->setObjectName(QStringLiteral("gridProdutos"));
    gridProdutos->setHorizontalHeaderLabels({QStringLiteral("Identificador"), QStringLiteral("Descrição"),
                                             QStringLiteral("Und."), QStringLiteral("Código de Barras")});
    gridProdutos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click on a row adds it to the selection or takes it out, without Ctrl, which suits a
    // list that starts fully selected.
    gridProdutos->setSelectionMode(QAbstractItemView::MultiSelection);
    // Cells are read-only because the save reads the vector, and text typed into a cell would not
    // reach it.
    gridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridProdutos->verticalHeader()->hide();
    gridProdutos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridProdutos->setColumnWidth(0, 71);
    v->addWidget(gridProdutos, 1);
    auto *botoes = new QHBoxLayout;
    btnSelecionarTodos = new QPushButton(QStringLiteral("Selecionar todos"), this);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnAplicarCodigoBarras = new QPushButton(QStringLiteral("Gerar Cód. de barras"), this);
    btnAplicarCodigoBarras->setObjectName(QStringLiteral("btnAplicarCodigoBarras"));
    btngravar = new QPushButton(QStringLiteral("Gravar"), this);
    btngravar->setObjectName(QStringLiteral("btngravar"));
    botoes->addStretch(1);
    botoes->addWidget(btnSelecionarTodos);
    botoes->addWidget(btnAplicarCodigoBarras);
    botoes->addWidget(btngravar);
    v->addLayout(botoes);
    connect(cbxKG, &QCheckBox::toggled, this, [this] { spdbtnAtualizarClick(); });
    connect(cbxKU, &QCheckBox::toggled, this, [this] { spdbtnAtualizarClick(); });
    // One connection serves both radio buttons: picking either one toggles this one too.
    // Connecting rbSemCodigo as well would run the query twice per change.
    connect(rbTodosProdutos, &QRadioButton::toggled, this, [this] { spdbtnAtualizarClick(); });
    connect(btnSelecionarTodos, &QPushButton::clicked, this, [this] { btnSelecionarTodosClick(); });
    connect(btnAplicarCodigoBarras, &QPushButton::clicked, this, [this] { btnAplicarCodigoBarrasClick(); });
    connect(btngravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
}

void TFormEstoque_Codigo_Barras::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the window reappears. The flag limits the load to the first,
    // since another would replace the products and drop codes generated but not yet saved.
    if (!m_mostrado) {
        m_mostrado = true;
        spdbtnAtualizarClick();
    }
}

// Reads the parameters, replaces the product vector, redraws the grid and selects every row. Codes
// generated but not saved are lost, as the new vector comes straight from the query.
void TFormEstoque_Codigo_Barras::spdbtnAtualizarClick()
{
    // setChecked below emits toggled at once, which calls this method again from inside itself;
    // the flag makes those nested calls return.
    if (m_atualizando)
        return;
    // With KU already off, unticking KG lands here: after the message both boxes are ticked again,
    // the nested calls return, and the outer call goes on to run a single query for both units.
    if (!cbxKG->isChecked() && !cbxKU->isChecked()) {
        shared::MostraMensagem(QStringLiteral("É necessário selecionar ao menos uma das Unidades de Medida."),
                               platform::MessageKind::Information);
        m_atualizando = true;
        cbxKG->setChecked(true);
        cbxKU->setChecked(true);
        m_atualizando = false;
    }
    // An unset property yields an empty list here, not an error.
    QList<int> ids;
    for (const QVariant &v : property("identificadores").toList())
        ids << v.toInt();
    TFiltroCodigoBarras filtro;
    filtro.kg = cbxKG->isChecked();
    filtro.ku = cbxKU->isChecked();
    filtro.somenteSemCodigo = rbSemCodigo->isChecked();
    m_produtos = ProdutosCodigoBarras(m_conexao, ids, filtro);
    mostra();
    btnAplicarCodigoBarras->setEnabled(true);
    btnSelecionarTodosClick();
}

// Row r of the grid shows element r of m_produtos. Code generation relies on that match, so
// sorting the grid by itself would give codes to the wrong products.
void TFormEstoque_Codigo_Barras::mostra()
{
    // Deletes the old cell items, which the table owns; the new ones below pass to it in the same
    // way.
    gridProdutos->clearContents();
    gridProdutos->setRowCount(int(m_produtos.size()));
    for (int r = 0; r < int(m_produtos.size()); ++r) {
        const TProdutoCodigoBarras &p = m_produtos[size_t(r)];
        gridProdutos->setItem(r, 0, new QTableWidgetItem(QString::number(p.identificador)));
        gridProdutos->setItem(r, 1, new QTableWidgetItem(p.descricao));
        gridProdutos->setItem(r, 2, new QTableWidgetItem(p.uniMedida));
        gridProdutos->setItem(r, 3, new QTableWidgetItem(p.codBarra));
    }
}

void TFormEstoque_Codigo_Barras::btnSelecionarTodosClick()
{
    if (!m_produtos.empty())
        gridProdutos->selectAll();
}

// Collects the selected row numbers, which are also indexes into m_produtos, lets
// GeraCodigosBarras work on the vector in place, then copies the codes of those rows back to the
// grid. Nothing reaches the database until the save.
void TFormEstoque_Codigo_Barras::btnAplicarCodigoBarrasClick()
{
    QList<int> selecionados;
    // Walking the rows in order gives ascending indexes, whatever order the user clicked in.
    for (int r = 0; r < int(m_produtos.size()); ++r)
        if (gridProdutos->selectionModel()->isRowSelected(r, QModelIndex()))
            selecionados << r;
    GeraCodigosBarras(m_produtos, selecionados);
    for (int r : selecionados)
        gridProdutos->item(r, 3)->setText(m_produtos[size_t(r)].codBarra);
}

// Ends in one of three ways: stored and closed with accept(), failed and closed with reject(), or
// still open when there is nothing to save or codes conflict.
void TFormEstoque_Codigo_Barras::btnGravarClick()
{
    // A product counts once its gerado flag is set, so pressing save straight after a load stops
    // here without touching the database.
    bool algum = false;
    for (const TProdutoCodigoBarras &p : m_produtos)
        algum = algum || p.gerado;
    if (!algum) {
        shared::MostraMensagem(QStringLiteral("Não há dados para gravar."),
                               platform::MessageKind::Information);
        return;
    }
    TGravacaoCodigosBarras g;
    // Override cursors are stacked, so each path must restore exactly once, and before its message
    // box, or the user would answer it under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        g = GravaCodigosBarras(m_conexao, m_produtos);
    } catch (const platform::db::DbError &e) {
        QApplication::restoreOverrideCursor();
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r") + e.message(),
                               platform::MessageKind::Warning);
        reject();
        return;
    }
    QApplication::restoreOverrideCursor();
    // Tested before the conflicts: a failed item closes the dialog, while conflicts leave it open
    // with the vector and its codes untouched.
    if (g.falhouItem) { // rolled back: nothing of the run stored
        shared::MostraMensagem(
            QStringLiteral("Não foi possível gravar os dados.\rVerifique o cadastro do item ") +
                *g.falhouItem,
            platform::MessageKind::Warning);
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               platform::MessageKind::Warning);
        reject();
        return;
    }
    if (!g.conflitos.empty()) { // nothing stored; the list stays for another choice
        shared::MostraMensagem(MensagemConflitosCodigoBarras(g.conflitos), platform::MessageKind::Warning);
        return;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), platform::MessageKind::Information);
    accept();
}

// --- TFormTerminal ---

TFormTerminal::TFormTerminal(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    // No terminal is checked at the start, so the user has to choose one; the click handler
    // refuses to go on otherwise.
    setObjectName(QStringLiteral("FormTerminal"));
    setWindowTitle(QStringLiteral("Gerar arquivo do Terminal de Consulta"));
    resize(420, 284);
    auto *v = new QVBoxLayout(this);
    auto *precos = new QGroupBox(QStringLiteral("Preço"), this);
    auto *p = new QHBoxLayout(precos);
    rbPreco_Varejo = new QRadioButton(QStringLiteral("Preço Varejo"), precos);
    rbPreco_Varejo->setObjectName(QStringLiteral("rbPreco_Varejo"));
    rbPreco_Varejo->setToolTip(QStringLiteral("Será levado em consideração o preço de varejo"));
    rbPreco_Varejo->setChecked(true);
    rbPreco_Atacado = new QRadioButton(QStringLiteral("Preço Atacado"), precos);
    rbPreco_Atacado->setObjectName(QStringLiteral("rbPreco_Atacado"));
    rbPreco_Atacado->setToolTip(
        QStringLiteral("Será levado em consideração o preço de atacado, caso não tenha "
                       "este valor, \nserá considerado o preço de varejo."));
    chbxPreco_Promo = new QCheckBox(QStringLiteral("Preço Promoção"), precos);
    chbxPreco_Promo->setObjectName(QStringLiteral("chbxPreco_Promo"));
    chbxPreco_Promo->setToolTip(
        QStringLiteral("Será levado em consideração o preço promocional, caso não tenha "
                       "este valor,\nserá considerado o preço selecionado."));
    p->addWidget(rbPreco_Varejo);
    p->addWidget(rbPreco_Atacado);
    p->addWidget(chbxPreco_Promo);
    v->addWidget(precos);
    auto *terminais = new QGroupBox(QStringLiteral("Selecione o terminal de consulta"), this);
    auto *t = new QHBoxLayout(terminais);
    // Makes the four terminal choices exclusive; it belongs to the dialog and is separate from the
    // price pair, which has its own group box.
    auto *grupo = new QButtonGroup(this);
    // Creates a terminal button, then adds it to both the exclusive group and the layout. It
    // captures locals by reference, so it must not outlive the constructor.
    const auto maker = [&](const char *nome, const char *texto) {
        auto *r = new QRadioButton(QString::fromLatin1(texto), terminais);
        r->setObjectName(QString::fromLatin1(nome));
        grupo->addButton(r);
        t->addWidget(r);
        return r;
    };
    rdbElgin = maker("rdbElgin", "Elgin");
    rdbGertec = maker("rdbGertec", "Gertec");
    rdbSmak = maker("rdbSmak", "Smak");
    rdbSweda = maker("rdbSweda", "Sweda");
    v->addWidget(terminais);
    chbxSeparar = new QCheckBox(QStringLiteral("Separar campos com \";\""), this);
    chbxSeparar->setObjectName(QStringLiteral("chbxSeparar"));
    chbxSeparar->setVisible(false);
    v->addWidget(chbxSeparar);
    v->addStretch(1);
    auto *botoes = new QHBoxLayout;
    BitBtnGerar = new QPushButton(QStringLiteral("Gerar Arquivo"), this);
    BitBtnGerar->setObjectName(QStringLiteral("BitBtnGerar"));
    botoes->addStretch(1);
    botoes->addWidget(BitBtnGerar);
    v->addLayout(botoes);
    // toggled also fires with false when another terminal is picked, which hides the box again.
    // Hiding does not untick it.
    connect(rdbSweda, &QRadioButton::toggled, this,
            [this](bool marcado) { chbxSeparar->setVisible(marcado); });
    connect(BitBtnGerar, &QPushButton::clicked, this, [this] { BitBtnGerarClick(); });
}

// Checks the choice, gathers the options, writes the file and closes with accept(). Without a
// terminal, or after an exception, the dialog stays open and sarquivo_caminho keeps its former
// value.
void TFormTerminal::BitBtnGerarClick()
{
    TOpcoesTerminal o;
    o.terminal = rdbElgin->isChecked()    ? TTerminalConsulta::Elgin
                 : rdbGertec->isChecked() ? TTerminalConsulta::Gertec
                 : rdbSmak->isChecked()   ? TTerminalConsulta::Smak
                 : rdbSweda->isChecked()  ? TTerminalConsulta::Sweda
                                          : TTerminalConsulta::Nenhum;
    if (o.terminal == TTerminalConsulta::Nenhum) {
        shared::MostraMensagem(QStringLiteral("Selecione um modelo de terminal!"),
                               platform::MessageKind::Information);
        return;
    }
    o.atacado = rbPreco_Atacado->isChecked();
    o.promocional = chbxPreco_Promo->isChecked();
    o.decimais = shared::CasasDecimaisPreco;
    // The terminal is tested again because the box keeps its tick while hidden: tick it under
    // Sweda, switch to Elgin, and separar must still be false.
    o.separar = o.terminal == TTerminalConsulta::Sweda && chbxSeparar->isChecked();
    // An unset property converts to an empty string, so unset and empty both fall back to the
    // local folder.
    const QString pasta =
        property("pasta").toString().isEmpty() ? shared::PastaLocal : property("pasta").toString();
    TResultadoTerminal r;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The handler takes any std::exception, not just database errors; the cast picks out a
        // DbError to show its own message, and the others show what().
        r = GeraArquivoTerminal(m_conexao, pasta, o);
    } catch (const std::exception &e) { // the dialog stays open
        QApplication::restoreOverrideCursor();
        const auto *db = dynamic_cast<const platform::db::DbError *>(&e);
        shared::MostraMensagem(db ? db->message() : QString::fromStdString(e.what()),
                               platform::MessageKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Notices do not stop the run: each gets its own box, ahead of the one that names the file.
    for (const QString &aviso : r.avisos)
        shared::MostraMensagem(aviso, platform::MessageKind::Information);
    // Stored before accept(), so the caller can read the path once the dialog has closed.
    sarquivo_caminho = r.caminho;
    shared::MostraMensagem(MensagemArquivoTerminal(r.caminho), platform::MessageKind::Information);
    accept();
}

// The factories dereference ConexaoPrincipal when a form is created, not here, so the connection
// has to exist by the first opening rather than by this call. The owner passed in becomes the Qt
// parent and deletes the dialog with itself.
void InstalaFerramentasEstoque()
{
    shared::RegistraFormulario(QStringLiteral("TFormEstoque_Codigo_Barras"), [](QWidget *dono) -> QWidget * {
        return new TFormEstoque_Codigo_Barras(*shared::ConexaoPrincipal, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TFormTerminal"), [](QWidget *dono) -> QWidget * {
        return new TFormTerminal(*shared::ConexaoPrincipal, dono);
    });
}

} // namespace tavil::backoffice::labels
