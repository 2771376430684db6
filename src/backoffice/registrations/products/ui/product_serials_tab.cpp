// The product form's "Seriais" tab.
#include "backoffice/registrations/products/ui/product_serials_tab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_lists.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "backoffice/reports/registrations/ui/registration_report_forms.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using campos_produto::Botao;
using campos_produto::Grade;
using campos_produto::IndiceVisivel;

// Builds the page in two steps: MontaPagina lays out the grid and its buttons, then the search row
// is put on top. The signals are connected last, when the widgets their handlers read already
// exist.
TAbaSeriaisProduto::TAbaSeriaisProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                       Ligacoes ligacoes, QWidget *parent)
    : TAbaProduto(conexao, cadastro, std::move(ligacoes), parent)
{
    gridSeriais = Grade("DBGridSerial",
                        {QStringLiteral("Serial"), QStringLiteral("Venda"), QStringLiteral("Compra"),
                         QStringLiteral("Cupom"), QStringLiteral("Composição"), QStringLiteral("Status")});
    // The button members are assigned inside this list, so they are null until this call's
    // arguments have been evaluated. DSEST_SERIALDataChange() reads two of them and must not run
    // earlier.
    campos_produto::MontaPagina(
        this, gridSeriais,
        {{BitBtnIncluirSeriais = Botao("BitBtnIncluirSeriais", QStringLiteral("Incluir")),
          [this] { btnIncluirSerialClick(); }},
         {BitBtnAlterarSeriais = Botao("BitBtnAlterarSeriais", QStringLiteral("Alterar")),
          [this] { btnAlterarSerialClick(); }},
         {BitBtnExcluirSeriais = Botao("BitBtnExcluirSeriais", QStringLiteral("Excluir")),
          [this] { btnExcluirSerialClick(); }},
         {BitBtnimprimeSeriais = Botao("BitBtnimprimeSeriais", QStringLiteral("Imprimir")),
          [this] { BitBtnimprimeSeriaisClick(); }}});
    // Picks up the vertical layout that MontaPagina gave the page. It has to stay a QVBoxLayout,
    // because the cast would give null for another layout type.
    auto *v = qobject_cast<QVBoxLayout *>(layout());
    auto *busca = new QHBoxLayout;
    edtBuscaSerial = new QLineEdit;
    edtBuscaSerial->setObjectName(QStringLiteral("edtBuscaSerial"));
    chbxCampoInteiro = new QCheckBox(QStringLiteral("Campo inteiro"));
    chbxCampoInteiro->setObjectName(QStringLiteral("chbxCampoInteiro"));
    auto *SpeedButtonProcuraSerial = Botao("SpeedButtonProcuraSerial", QStringLiteral("Pesquisar"));
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar serial:")));
    busca->addWidget(edtBuscaSerial, 1);
    busca->addWidget(chbxCampoInteiro);
    busca->addWidget(SpeedButtonProcuraSerial);
    v->insertLayout(0, busca);
    connect(edtBuscaSerial, &QLineEdit::returnPressed, this, [this] { SpeedButtonProcuraSerialClick(); });
    connect(SpeedButtonProcuraSerial, &QPushButton::clicked, this,
            [this] { SpeedButtonProcuraSerialClick(); });
    // The search's setCurrentCell also raises this signal, so a serial found by search updates the
    // buttons just as a click on its row does.
    connect(gridSeriais, &QTableWidget::currentCellChanged, this, [this] { DSEST_SERIALDataChange(); });
    // A new text starts a new search.
    connect(edtBuscaSerial, &QLineEdit::textEdited, this, [this] { m_consultaSerial = false; });
}

// Fills the grid from the serials of the current item and leaves out those marked Excluida, which
// stay in the record's vector. Grid rows and vector indexes can therefore differ: with A, B
// (Excluida) and C, row 1 shows C, which is at index 2. Code that starts from a row must go
// through IndiceVisivel before it touches the vector.
void TAbaSeriaisProduto::mostra()
{
    if (m_cadastro.itens.empty())
        return;
    std::vector<QStringList> seriais;
    for (const auto &s : m_cadastro.atual().seriais)
        if (s.estado != EstadoLinha::Excluida)
            seriais.push_back(
                {s.numSerial, s.nfVenda, s.nfCompra, s.coo, s.idCompProd, DescricaoStatusSerial(s.status)});
    campos_produto::MostraLinhas(gridSeriais, seriais);
    // Called directly because the grid signals a change of the current cell, not of the data under
    // it; a refill that keeps the same cell would leave the buttons in their old state.
    DSEST_SERIALDataChange();
}

void TAbaSeriaisProduto::DSEST_SERIALDataChange()
{
    // Stays null when the record has no items or no visible serial is current, and a null serial
    // disables both buttons.
    const TSerialProduto *serial = nullptr;
    if (!m_cadastro.itens.empty()) {
        const auto &seriais = m_cadastro.atual().seriais;
        const int i = IndiceVisivel(seriais, gridSeriais->currentRow());
        if (i >= 0)
            serial = &seriais[size_t(i)];
    }
    // Only an active serial that came from no purchase invoice is changed or removed on the form.
    const bool editavel = serial && SerialEditavel(*serial);
    BitBtnAlterarSeriais->setEnabled(editavel);
    // editavel is tested first because it also guarantees that serial is not null. A serial with a
    // blank number can be changed but not removed.
    BitBtnExcluirSeriais->setEnabled(editavel && !serial->numSerial.trimmed().isEmpty());
}

// The result tells the caller whether the key is used up; on false the key is still free for the
// list's own handling. Insert and Delete count as taken even when their button is disabled and
// nothing happens.
bool TAbaSeriaisProduto::DBGridEst_produtoKeyDown(int tecla, Qt::KeyboardModifiers modificadores)
{
    const bool ctrl = modificadores & Qt::ControlModifier;
    switch (tecla) {
    case Qt::Key_Insert:
        // Goes through the button's click(), so the key follows the same path as the mouse and
        // obeys the enabled state set by DSEST_SERIALDataChange().
        if (BitBtnIncluirSeriais->isEnabled())
            BitBtnIncluirSeriais->click();
        return true;
    case Qt::Key_Delete:
        // Ctrl+Delete removes nothing.
        if (!ctrl && BitBtnExcluirSeriais->isEnabled())
            BitBtnExcluirSeriais->click();
        return true;
    case Qt::Key_Tab:
        return true;
    case Qt::Key_Down:
        // The list never grows by itself.
        return gridSeriais->currentRow() >= gridSeriais->rowCount() - 1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        edtBuscaSerial->setFocus();
        return true;
    default:
        return false;
    }
}

// Searches the numbers listed in the grid, so the result is a grid row and needs no IndiceVisivel.
// The current row and m_consultaSerial are handed over so that a repeated search can go on from
// where the last one stopped. An empty text just moves the focus to the list.
void TAbaSeriaisProduto::SpeedButtonProcuraSerialClick()
{
    const QString texto = edtBuscaSerial->text();
    if (texto.isEmpty()) {
        gridSeriais->setFocus();
        return;
    }
    InteracaoFormularioProduto interacao;
    const int linha = ProcuraSerial(campos_produto::NumerosListados(gridSeriais), gridSeriais->currentRow(),
                                    texto, chbxCampoInteiro->isChecked(), m_consultaSerial, interacao);
    // A negative row means nothing was chosen; the focus returns to the text so that it can be
    // corrected.
    if (linha < 0) {
        edtBuscaSerial->setFocus();
        return;
    }
    gridSeriais->setCurrentCell(linha, 0);
    gridSeriais->setFocus();
}

void TAbaSeriaisProduto::BitBtnimprimeSeriaisClick()
{
    // Tests the grid's rows and not the record's vector, so an item whose serials are all marked
    // Excluida counts as having nothing to print.
    if (m_cadastro.itens.empty() || gridSeriais->rowCount() == 0) {
        shared::MostraMensagem(
            QStringLiteral("Não há dados para exibir.\rVerifique os dados e tente novamente."),
            platform::MessageKind::Information);
        return;
    }
    TformRelEstoqueHistoricoSeriaisFast relatorio(window(), &m_conexao);
    relatorio.iIDIdentificador = m_cadastro.atual().idIdentificador;
    relatorio.sDescricaoItem = m_cadastro.estoque.descricao;
    relatorio.exec();
}

void TAbaSeriaisProduto::btnExcluirSerialClick()
{
    const int i = IndiceVisivel(m_cadastro.atual().seriais, gridSeriais->currentRow());
    if (i < 0)
        return;
    InteracaoFormularioProduto interacao;
    // The index is the one in the vector, not the grid row. The whole form is shown again
    // afterwards, also after a failure, because the product's quantity depends on its serials.
    MostraFalha(ExcluiSerial(m_cadastro.atual(), i, interacao));
    mostraCadastro();
}

// Adds a serial to the current item in memory. With `numero` the question is skipped, but the
// fiscal printer rule is still worked out and passed on.
void TAbaSeriaisProduto::btnIncluirSerialClick(const std::optional<QString> &numero)
{
    if (m_cadastro.itens.empty())
        return;
    leTela();
    auto &item = m_cadastro.atual();
    // With a fiscal printer serials come in by purchase invoice, except on a product registered today
    // without movements.
    bool permitido = true;
    // The tests stop early: the server's date is read when the record is not new, and movements
    // are looked up when the item already has an identifier. A new record with identifier 0 is
    // thus allowed without either query, while a product registered yesterday is not allowed even
    // if it has no movements.
    if (shared::ExisteImpressoraFiscalAtiva())
        permitido = (m_cadastro.novo() || m_cadastro.estoque.dtCadastro ==
                                              shared::LeDataHoraServidor(&m_conexao, QChar('D')).date()) &&
                    (item.idIdentificador <= 0 || !shared::ProdutoTemMovimentos(item.idIdentificador));
    QString texto;
    if (numero) {
        texto = *numero;
    } else if (permitido) {
        bool ok = false;
        texto = QInputDialog::getText(window(), QStringLiteral("Seriais"), QStringLiteral("Serial:"),
                                      QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return;
    }
    // When adding is not permitted and no number was given, the question is skipped and the text
    // is empty. IncluiSerial is still called, because it receives `permitido` and its outcome is
    // what MostraFalha reports.
    MostraFalha(IncluiSerial(item, texto, permitido));
    mostraCadastro();
}

void TAbaSeriaisProduto::btnAlterarSerialClick(const std::optional<QString> &numero)
{
    if (m_cadastro.itens.empty())
        return;
    auto &item = m_cadastro.atual();
    const int i = IndiceVisivel(item.seriais, gridSeriais->currentRow());
    // Checked here as well as in the button state, since this public method can be called without
    // the button.
    if (i < 0 || !SerialEditavel(item.seriais[size_t(i)]))
        return;
    QString texto;
    if (numero) {
        texto = *numero;
    } else {
        bool ok = false;
        texto = QInputDialog::getText(window(), QStringLiteral("Seriais"), QStringLiteral("Serial:"),
                                      QLineEdit::Normal, item.seriais[size_t(i)].numSerial, &ok);
        if (!ok)
            return;
    }
    // Uses the vector index found before the question was asked; the modal input leaves the
    // current row as it was.
    MostraFalha(AlteraSerial(item, i, texto));
    // Refreshing this tab is enough: a new number does not change how many serials there are, so
    // the quantity stays the same.
    mostra();
}

} // namespace tavil::backoffice
