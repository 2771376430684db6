/*
 * Builds three dialogs of the sale window: the choice of a carrier's vehicle, the search for the
 * origin invoice of a complement, and the commitment note data. None of them writes to the invoice
 * here; the result stays in their controls and datasets for whoever opened them. In the two
 * dialogs with a list, a DBGrid shows CDSALTERACAO through m_ds, and the current row is the
 * choice. In the origin search, each query must be followed by AtualizaBotao, which allows OK only
 * when there is a row, and btnGravarClick makes a last check before accepting.
 */
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "backoffice/documents/sale/rules/abertura_nfvenda.h"
#include "backoffice/documents/sale/rules/cadastros_nfvenda.h"
#include "backoffice/documents/sale/rules/intermediador.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice::sale {

using shared::BotoesOkCancelar;

using platform::dataset::GridColumn;

// --- vehicles ---------------------------------------------------------------------------------------

TFormVeiculos::TFormVeiculos(platform::db::Connection &conexao, int idTransportadora, QWidget *parent)
    : QDialog(parent), m_ds(std::make_unique<platform::dataset::DataSource>())
{
    setObjectName(QStringLiteral("FormVeiculos"));
    setWindowTitle(QStringLiteral("Veículos da transportadora"));
    // The vehicles are read once, here, for the carrier received; the dialog has no way to search
    // again.
    sale_form::TCadastrosNFVenda(conexao).CarregaVeiculos(CDSALTERACAO, idTransportadora);
    auto *coluna = new QVBoxLayout(this);
    dbgVeiculos = new platform::ui::DBGrid(this);
    dbgVeiculos->setObjectName(QStringLiteral("dbgVeiculos"));
    m_ds->setDataSet(&CDSALTERACAO);
    dbgVeiculos->setDataSource(m_ds.get());
    dbgVeiculos->setColumns(
        {GridColumn{QStringLiteral("PLA_VEICULO"), QStringLiteral("Placa"), 62},
         GridColumn{QStringLiteral("UF_VEICULO"), QStringLiteral("UF"), 28},
         GridColumn{QStringLiteral("ANTT"), QStringLiteral("ANTT"), 116},
         GridColumn{QStringLiteral("IDENTIFICACAO"), QStringLiteral("Identificação"), 134}});
    coluna->addWidget(dbgVeiculos);
    // BotoesOkCancelar hands back the OK button, and each dialog connects it to its own
    // acceptance.
    btngravar = BotoesOkCancelar(this, coluna);
    // "OK" also on an empty list: the invoice then keeps no plate and no ANTT
    connect(btngravar, &QPushButton::clicked, this, &QDialog::accept);
    // Unlike OK, a double-click means choosing a row, so it does nothing on an empty list.
    connect(dbgVeiculos, &platform::ui::DBGrid::dblClick, this, [this] {
        if (!CDSALTERACAO.isEmpty())
            btngravar->click();
    });
    resize(420, 260);
}

// Defined where DataSource is a complete type, which the unique_ptr needs to delete it.
TFormVeiculos::~TFormVeiculos() = default;

// --- complement origin -------------------------------------------------------------------------------

TFormNFVenda_Pesquisa_Origem::TFormNFVenda_Pesquisa_Origem(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao), m_ds(std::make_unique<platform::dataset::DataSource>())
{
    setObjectName(QStringLiteral("FormNFVenda_Pesquisa_Origem"));
    setWindowTitle(QStringLiteral("Pesquisa da NF de venda de origem"));
    auto *coluna = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Pesquisa pelo número da NF:"), this));
    maskPesquisa = new QLineEdit(this);
    maskPesquisa->setObjectName(QStringLiteral("maskPesquisa"));
    maskPesquisa->setMaxLength(10);
    // The pattern accepts digits only but also an empty text, so Enter on an empty field still
    // emits returnPressed; maskPesquisaKeyPress is what ignores it.
    maskPesquisa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    connect(maskPesquisa, &QLineEdit::returnPressed, this, [this] { maskPesquisaKeyPress(Qt::Key_Return); });
    linha->addWidget(maskPesquisa);
    coluna->addLayout(linha);
    DBGrid1 = new platform::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_ds->setDataSet(&CDSALTERACAO);
    DBGrid1->setDataSource(m_ds.get());
    coluna->addWidget(DBGrid1);
    auto *form = new QFormLayout;
    cbxFinalidade = new QComboBox(this);
    cbxFinalidade->setObjectName(QStringLiteral("cbxFinalidade"));
    // Finalidade and DefineFinalidade work by position, with index 0 for "2" and index 1 for "3",
    // so a change in the order or number of items must be made there too.
    cbxFinalidade->addItems({QStringLiteral("2 - Complementar"), QStringLiteral("3 - Ajuste")});
    cbxFinalidade->setCurrentIndex(1);
    form->addRow(QStringLiteral("Finalidade:"), cbxFinalidade);
    redtINF_ADIC = new QPlainTextEdit(this);
    redtINF_ADIC->setObjectName(QStringLiteral("redtINF_ADIC"));
    redtINF_ADIC->setFixedHeight(60);
    shared::LimitaTamanhoTexto(redtINF_ADIC, 2000);
    form->addRow(QStringLiteral("Informações Adicionais de Interesse ao Fisco"), redtINF_ADIC);
    coluna->addLayout(form);
    btnGravar = BotoesOkCancelar(this, coluna);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    // There is no invoice to take until a query brings rows; AtualizaBotao then enables the
    // button.
    btnGravar->setEnabled(false);
    connect(btnGravar, &QPushButton::clicked, this, &TFormNFVenda_Pesquisa_Origem::btnGravarClick);
    // Enter searches in the number edit and takes the invoice in the list; it presses no button elsewhere
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Enter returns true even on an empty list, where there is nothing to take, and the other keys
    // return false.
    DBGrid1->onKeyDown = [this](QKeyEvent *tecla) {
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        if (!CDSALTERACAO.isEmpty())
            btnGravar->click();
        return true;
    };
    connect(DBGrid1, &platform::ui::DBGrid::dblClick, this, [this] {
        if (!CDSALTERACAO.isEmpty())
            btnGravarClick();
    });
    resize(560, 320);
}

TFormNFVenda_Pesquisa_Origem::~TFormNFVenda_Pesquisa_Origem() = default;

// Both queries end here, so the columns and the button always match the rows just loaded. A later
// query without results disables the button again.
void TFormNFVenda_Pesquisa_Origem::AtualizaBotao()
{
    DBGrid1->setColumns({GridColumn{QStringLiteral("NF_NUMERO"), QStringLiteral("Número NF"), 71},
                         GridColumn{QStringLiteral("NF_SERIE"), QStringLiteral("Série NF"), 49},
                         GridColumn{QStringLiteral("NF_MODELO"), QStringLiteral("Modelo NF"), 55},
                         GridColumn{QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 229},
                         GridColumn{QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão"), 70}});
    btnGravar->setEnabled(CDSALTERACAO.active() && !CDSALTERACAO.isEmpty());
}

void TFormNFVenda_Pesquisa_Origem::ConsultaNFPorId(int numero)
{
    // The qualifier is needed: inside the class the plain name finds this method and hides the
    // function of sale_form.
    sale_form::ConsultaNFPorId(m_conexao, CDSALTERACAO, numero);
    AtualizaBotao();
}

void TFormNFVenda_Pesquisa_Origem::maskPesquisaKeyPress(int key)
{
    // A blank number starts no query, so the list and the button stay as the last one left them.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || maskPesquisa->text().trimmed().isEmpty())
        return;
    sale_form::PesquisaNFOrigem(m_conexao, CDSALTERACAO, maskPesquisa->text());
    AtualizaBotao();
}

// Gives the key of the current row, or 0 when no query has run or it found nothing. Callers must
// treat 0 as "no invoice chosen".
int TFormNFVenda_Pesquisa_Origem::IdOrigem() const
{
    return CDSALTERACAO.active() && !CDSALTERACAO.isEmpty()
               ? CDSALTERACAO.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger()
               : 0;
}

// Follows the same rule as IdOrigem, but gives the printed number, which is not the key used to
// check the link.
int TFormNFVenda_Pesquisa_Origem::NumeroOrigem() const
{
    return CDSALTERACAO.active() && !CDSALTERACAO.isEmpty()
               ? CDSALTERACAO.fieldByName(QStringLiteral("NF_NUMERO")).asInteger()
               : 0;
}

QString TFormNFVenda_Pesquisa_Origem::Finalidade() const
{
    // Only the first item gives "2"; any other position, even no selection, gives "3".
    return cbxFinalidade->currentIndex() == 0 ? QStringLiteral("2") : QStringLiteral("3");
}

void TFormNFVenda_Pesquisa_Origem::DefineFinalidade(const QString &finalidade)
{
    // The counterpart of Finalidade: "2", with or without spaces around it, selects the first
    // item, and anything else, a blank included, falls to "3 - Ajuste".
    cbxFinalidade->setCurrentIndex(finalidade.trimmed() == QLatin1String("2") ? 0 : 1);
}

// Enter in the list arrives through the button's click, but a double-click calls this method
// directly, so the button's state has to be tested here as well.
void TFormNFVenda_Pesquisa_Origem::btnGravarClick()
{
    if (!btnGravar->isEnabled())
        return;
    // A sale may be complemented more than once: an invoice already complemented is taken as any other.
    const sale_form::TVinculoOrigem v = sale_form::VerificaVinculoOrigem(m_conexao, IdOrigem());
    // Only a link in the state VinculadaCancelada asks for confirmation; the other situations go
    // straight to acceptance. Any answer but "Yes" keeps the dialog open with its list, so another
    // invoice can be chosen.
    if (v.situacao == sale_form::TVinculoOrigem::VinculadaCancelada &&
        shared::CaixaMensagem(
            QStringLiteral("Nota de complemento já vinculada a nota número %1, deseja continuar?")
                .arg(v.numeroVinculada),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    accept();
}

// --- commitment note ---------------------------------------------------------------------------------

TfmCompraNotaEmpenho::TfmCompraNotaEmpenho(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmCompraNotaEmpenho"));
    setWindowTitle(QStringLiteral("Grupo de Compra / Nota de Empenho"));
    auto *coluna = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtNotaEmpenho = new QLineEdit(this);
    edtNotaEmpenho->setObjectName(QStringLiteral("edtNotaEmpenho"));
    // The edit itself stops the typing at the limit, 22 characters here and 60 in the two fields
    // below, so no length check follows on OK.
    edtNotaEmpenho->setMaxLength(22);
    edtPedido = new QLineEdit(this);
    edtPedido->setObjectName(QStringLiteral("edtPedido"));
    edtPedido->setMaxLength(60);
    edtContrato = new QLineEdit(this);
    edtContrato->setObjectName(QStringLiteral("edtContrato"));
    edtContrato->setMaxLength(60);
    form->addRow(QStringLiteral("Nota de Empenho"), edtNotaEmpenho);
    form->addRow(QStringLiteral("Pedido"), edtPedido);
    form->addRow(QStringLiteral("Contrato"), edtContrato);
    coluna->addLayout(form);
    // OK accepts whatever was typed, blank fields included, so the reader of the three edits must
    // be ready for empty texts.
    connect(BotoesOkCancelar(this, coluna), &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace tavil::backoffice::sale
