// The product form's "Lotes" tab.
#include "backoffice/registrations/products/ui/product_batches_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_lists.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/texto_com_casas.h"
#include "backoffice/registrations/products/ui/product_form_widgets.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using campos_produto::Botao;
using campos_produto::Grade;
using campos_produto::IndiceVisivel;

namespace {

// The batch dialog of "Incluir"/"Alterar": number, manufacturing and expiry dates (dd/mm/yyyy, empty for
// none) and quantity. False when cancelled.
bool EditaLote(QWidget *pai, TLoteProduto &lote)
{
    // The dialog lives on the stack and owns its fields, so their texts have to be read before
    // this function returns.
    QDialog d(pai);
    d.setObjectName(QStringLiteral("DialogoLote"));
    d.setWindowTitle(QStringLiteral("Lote"));
    auto *f = new QFormLayout(&d);
    auto *numero = new QLineEdit(lote.numLote, &d);
    numero->setObjectName(QStringLiteral("edtNumLote"));
    // An invalid QDate is how a batch carries no date; it shows as an empty field with the format
    // as placeholder.
    auto data = [&](const char *nome, const QDate &valor) {
        auto *e =
            new QLineEdit(valor.isValid() ? valor.toString(QStringLiteral("dd/MM/yyyy")) : QString(), &d);
        e->setObjectName(QLatin1String(nome));
        e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        return e;
    };
    auto *fabricacao = data("edtDtFabricacao", lote.dtFabricacao);
    auto *validade = data("edtDtValidade", lote.dtValidade);
    auto *qtd = new QLineEdit(TextoNumeroMensagem(lote.qtdAtual), &d);
    qtd->setObjectName(QStringLiteral("edtQtdLote"));
    f->addRow(QStringLiteral("Número Lote:"), numero);
    f->addRow(QStringLiteral("Data de Fabricação:"), fabricacao);
    f->addRow(QStringLiteral("Data de validade:"), validade);
    f->addRow(QStringLiteral("Quantidade atual:"), qtd);
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(b);
    // Cancelling leaves lote as it came in, because nothing is written to it before this point.
    if (d.exec() != QDialog::Accepted)
        return false;
    // The values go back without being checked here. The callers hand them to GravaLoteNaLista
    // and, if it answers with a message, open this dialog again on the same lote, so what was
    // typed is still there.
    lote.numLote = numero->text();
    // Empty text gives an invalid QDate, which is again "no date".
    lote.dtFabricacao = QDate::fromString(fabricacao->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    lote.dtValidade = QDate::fromString(validade->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    QString t = qtd->text().trimmed();
    // Dots are thousands separators and the comma is the decimal one: "1.234,5" becomes "1234,5"
    // and then "1234.5". The order matters, since replacing the comma first would have its dot
    // removed as well and give 12345.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    Currency v;
    // Text that is no number counts as a quantity of 0.
    lote.qtdAtual = Currency::tryParse(t, &v) ? v : Currency(0);
    return true;
}

} // namespace

// The base class is initialised before the members, so it receives its part of ligacoes before the
// move empties it. The record and the parameters are held by reference and have to outlive the
// tab.
TAbaLotesProduto::TAbaLotesProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                   const TParametrosProduto &parametros, Ligacoes ligacoes, QWidget *parent)
    : TAbaProduto(conexao, cadastro, ligacoes, parent), m_parametros(parametros),
      m_ligacoes(std::move(ligacoes))
{
    gridLotes = Grade("gridLotes", {QStringLiteral("Número Lote"), QStringLiteral("Data de Fabricação"),
                                    QStringLiteral("Data de validade"), QStringLiteral("Quantidade atual"),
                                    QStringLiteral("Quantidade reservada")});
    // These two are kept as members because dsLoteDataChange switches them; "Incluir" needs no
    // current batch and is built in place below.
    BitBtnAlterarLote = Botao("BitBtnAlterarLote", QStringLiteral("Alterar"));
    BitBtnExcluirLote = Botao("BitBtnExcluirLote", QStringLiteral("Excluir"));
    campos_produto::MontaPagina(
        this, gridLotes,
        {{Botao("BitBtnIncluiLote", QStringLiteral("Incluir")), [this] { btnIncluiLoteClick(); }},
         {BitBtnAlterarLote, [this] { btnAlterarLoteClick(); }},
         {BitBtnExcluirLote, [this] { btnExcluirLoteClick(); }}});
    // "Alterar" and "Excluir" act on the current batch: without one they are disabled.
    connect(gridLotes, &QTableWidget::currentCellChanged, this, [this] { dsLoteDataChange(); });
    // MontaPagina has to run before this, as the search line and the batch control are added to
    // the vertical layout it gives the tab.
    auto *v = qobject_cast<QVBoxLayout *>(layout());
    auto *busca = new QHBoxLayout;
    EditBuscaLote = new QLineEdit;
    EditBuscaLote->setObjectName(QStringLiteral("EditBuscaLote"));
    auto *SpeedButtonBuscaLote = Botao("SpeedButtonBuscaLote", QStringLiteral("Pesquisar"));
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar nº lote:")));
    busca->addWidget(EditBuscaLote, 1);
    busca->addWidget(SpeedButtonBuscaLote);
    // Position 0 puts the search above the grid, while the batch control is appended below it.
    v->insertLayout(0, busca);
    connect(EditBuscaLote, &QLineEdit::returnPressed, this, [this] { SpeedButtonBuscaLoteClick(); });
    connect(SpeedButtonBuscaLote, &QPushButton::clicked, this, [this] { SpeedButtonBuscaLoteClick(); });
    auto *baixa = new QFormLayout;
    DBCheckBox1 = new QCheckBox(QStringLiteral("Utiliza Lote na Entrada/Saída"));
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    auto combo = [](const char *nome) {
        auto *c = new QComboBox;
        c->setObjectName(QLatin1String(nome));
        c->addItems({QStringLiteral("Automática"), QStringLiteral("Manual")});
        // Disabled until mostra() knows whether the current identifier controls batches.
        c->setEnabled(false);
        return c;
    };
    ComboBoxBaixaLotePDV = combo("ComboBoxBaixaLotePDV");
    ComboBoxBaixaLoteNFE = combo("ComboBoxBaixaLoteNFE");
    baixa->addRow(DBCheckBox1);
    baixa->addRow(QStringLiteral("Tipo de baixa Frente de Caixa:"), ComboBoxBaixaLotePDV);
    baixa->addRow(QStringLiteral("Tipo de baixa Nota Fiscal:"), ComboBoxBaixaLoteNFE);
    v->addLayout(baixa);
    // clicked and activated come from the user's action and not from setChecked or
    // setCurrentIndex, so filling the controls in mostra() doesn't mark the identifier as changed.
    connect(DBCheckBox1, &QCheckBox::clicked, this, [this] { DBCheckBox1Click(); });
    connect(ComboBoxBaixaLotePDV, &QComboBox::activated, this, [this] { ComboBoxBaixaLoteChange(true); });
    connect(ComboBoxBaixaLoteNFE, &QComboBox::activated, this, [this] { ComboBoxBaixaLoteChange(false); });
}

void TAbaLotesProduto::mostra()
{
    if (m_cadastro.itens.empty())
        return;
    const TItemProduto &item = m_cadastro.atual();
    std::vector<QStringList> lotes;
    // Deleted batches stay on the record, marked Excluida, and are only left out of the grid. A
    // grid row is therefore not an index into lotes: with A deleted and B and C kept, row 0 is B
    // at index 1. The click handlers go through IndiceVisivel for this reason.
    for (const auto &l : item.lotes)
        if (l.estado != EstadoLinha::Excluida)
            lotes.push_back({l.numLote, l.dtFabricacao.toString(QStringLiteral("dd/MM/yyyy")),
                             l.dtValidade.toString(QStringLiteral("dd/MM/yyyy")),
                             TextoComCasas(l.qtdAtual, m_parametros.casasDecimaisQtde),
                             TextoComCasas(l.qtdReservada, m_parametros.casasDecimaisQtde)});
    campos_produto::MostraLinhas(gridLotes, lotes);
    // Called directly, since refilling the grid need not change the current cell and so may send
    // no signal.
    dsLoteDataChange();
    // From here the record is copied to the controls; their signals stay blocked until the
    // function ends so that none of it is taken for a change.
    const QSignalBlocker b1(DBCheckBox1), b2(ComboBoxBaixaLotePDV), b3(ComboBoxBaixaLoteNFE);
    DBCheckBox1->setChecked(item.controlaLoteVenda == QLatin1String("S"));
    ComboBoxBaixaLotePDV->setCurrentIndex(IndiceModoBaixaLote(item.baixaLotePdv));
    ComboBoxBaixaLoteNFE->setCurrentIndex(IndiceModoBaixaLote(item.baixaLoteNfv));
    DBCheckBox1->setEnabled(!somenteConsulta());
    // How batches are written off can be chosen only while batch control is ticked and the form
    // isn't read-only; DBCheckBox1Click keeps the same rule.
    ComboBoxBaixaLotePDV->setEnabled(DBCheckBox1->isChecked() && !somenteConsulta());
    ComboBoxBaixaLoteNFE->setEnabled(DBCheckBox1->isChecked() && !somenteConsulta());
}

void TAbaLotesProduto::dsLoteDataChange()
{
    // currentRow() is -1 when the grid has no current cell, as in an empty list.
    const bool atual = gridLotes->currentRow() >= 0 && gridLotes->currentRow() < gridLotes->rowCount();
    BitBtnAlterarLote->setEnabled(atual);
    BitBtnExcluirLote->setEnabled(atual);
}

void TAbaLotesProduto::SpeedButtonBuscaLoteClick()
{
    const QString texto = EditBuscaLote->text();
    // Nothing to look for: the focus just moves on to the list and the current batch stays.
    if (texto.isEmpty()) {
        gridLotes->setFocus();
        return;
    }
    // The search runs over the numbers listed in the grid and not over the record, so its result
    // is already a grid row and fits setCurrentCell as it is.
    const int linha = BuscaLote(campos_produto::NumerosListados(gridLotes), texto);
    if (linha < 0) {
        shared::MostraMensagem(MensagemLoteNaoEncontrado(texto), platform::MessageKind::Information);
        EditBuscaLote->setFocus();
        return;
    }
    gridLotes->setCurrentCell(linha, 0);
    gridLotes->setFocus();
}

void TAbaLotesProduto::DBCheckBox1Click()
{
    if (m_cadastro.itens.empty())
        return;
    leTela();
    auto &item = m_cadastro.atual();
    const bool lote = DBCheckBox1->isChecked();
    item.controlaLoteVenda = lote ? QStringLiteral("S") : QStringLiteral("N");
    // Only a row as loaded becomes Alterada. Any other state is kept, so a row that isn't stored
    // yet, for example, isn't turned into a changed one.
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
    ComboBoxBaixaLotePDV->setEnabled(lote && !somenteConsulta());
    ComboBoxBaixaLoteNFE->setEnabled(lote && !somenteConsulta());
    // The form is told last, when the record and the combo boxes already hold the new choice. The
    // callback is optional.
    if (m_ligacoes.controleLoteMudou)
        m_ligacoes.controleLoteMudou(lote);
}

void TAbaLotesProduto::ComboBoxBaixaLoteChange(bool pdv)
{
    if (m_cadastro.itens.empty())
        return;
    auto &item = m_cadastro.atual();
    // One handler serves both combo boxes: pdv picks the control here and the matching field of
    // the record in the next statement.
    QComboBox *combo = pdv ? ComboBoxBaixaLotePDV : ComboBoxBaixaLoteNFE;
    (pdv ? item.baixaLotePdv : item.baixaLoteNfv) = ModoBaixaLote(combo->currentText());
    if (item.estado == EstadoLinha::Carregada)
        item.estado = EstadoLinha::Alterada;
}

void TAbaLotesProduto::btnExcluirLoteClick()
{
    const int i = IndiceVisivel(m_cadastro.atual().lotes, gridLotes->currentRow());
    if (i < 0)
        return;
    InteracaoFormularioProduto interacao;
    MostraFalha(ExcluiLote(m_conexao, m_cadastro.atual(), i, interacao));
    // The list is drawn again whatever the outcome, so it shows the record as ExcluiLote left it.
    mostra();
}

void TAbaLotesProduto::btnIncluiLoteClick(const std::optional<TLoteProduto> &dados)
{
    if (m_cadastro.itens.empty())
        return;
    TLoteProduto lote = dados.value_or(TLoteProduto{});
    // With dados given the dialog is skipped and the body runs exactly once. Otherwise the dialog
    // comes back, with the typed values still in lote, as long as GravaLoteNaLista answers with a
    // message; a result without one, an empty result or a cancel ends the loop. The -1 stands for
    // a batch that isn't in the list yet.
    while (dados || EditaLote(window(), lote)) {
        const auto f = GravaLoteNaLista(m_cadastro.atual(), -1, lote);
        MostraFalha(f);
        if (!f || dados || f->mensagem.isEmpty())
            break;
    }
    mostra();
}

void TAbaLotesProduto::btnAlterarLoteClick(const std::optional<TLoteProduto> &dados)
{
    if (m_cadastro.itens.empty())
        return;
    const int i = IndiceVisivel(m_cadastro.atual().lotes, gridLotes->currentRow());
    if (i < 0)
        return;
    // Editing works on a copy, so cancelling leaves the batch on the record untouched. The loop is
    // that of btnIncluiLoteClick, but hands over the batch's index so that this row is replaced
    // and none is added.
    TLoteProduto lote = dados.value_or(m_cadastro.atual().lotes[size_t(i)]);
    while (dados || EditaLote(window(), lote)) {
        const auto f = GravaLoteNaLista(m_cadastro.atual(), i, lote);
        MostraFalha(f);
        if (!f || dados || f->mensagem.isEmpty())
            break;
    }
    mostra();
}

} // namespace tavil::backoffice
