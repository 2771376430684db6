/*
 * Builds a dialog of card fee percents from the table TaxasCartaoRel() and moves them between the
 * edit fields, a file and the public value fields. Three sequences share one index: the table's
 * rows, m_edits and m_valores, so entry i means the same brand and payment kind in each of them.
 * Showing the dialog fills the fields from the file. OK then checks the texts, writes the file and
 * converts the texts into the values, in that order, and a failure at either of the first two
 * steps leaves the dialog open with the values untouched.
 */
#include "backoffice/reports/accounts/ui/card_fees_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/control_helpers.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice {

TFormTaxasCartoesRel::TFormTaxasCartoesRel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormTaxasCartoesRel"));
    setWindowTitle(QStringLiteral("Taxas cartões para relatório"));
    // Holds the addresses of the public value fields, so btnOKClick can store by index. The order
    // has to follow the table: index 4 is cVisaCredito here and edtVisaCredito in m_edits.
    m_valores = {&cMastercardCredito,  &cMastercardCredito6x, &cMastercardCredito12x,
                 &cMastercardDebito,   &cVisaCredito,         &cVisaCredito6x,
                 &cVisaCredito12x,     &cVisaDebito,          &cHipercardCredito,
                 &cHipercardCredito6x, &cHipercardCredito12x, &cHipercardDebito,
                 &cEloCredito,         &cEloCredito6x,        &cEloCredito12x,
                 &cEloDebito,          &cAmericanCredito,     &cAmericanCredito6x,
                 &cAmericanCredito12x, &cAmericanDebito,      &cDiners};
    auto *layout = new QVBoxLayout(this);
    auto *marcas = new QGridLayout;
    layout->addLayout(marcas);
    const auto &taxas = TaxasCartaoRel();
    QGroupBox *caixa = nullptr;
    QGridLayout *linhas = nullptr;
    int nCaixas = 0;
    for (int i = 0; i < kQuantidadeTaxasCartao; ++i) {
        const TTaxaCartaoRel &t = taxas[std::size_t(i)];
        // A new box starts when the brand differs from the current box's title, so the rows of one
        // brand must be adjacent in the table or the brand would get a second box.
        if (!caixa || caixa->title() != QString::fromUtf8(t.marca)) {
            caixa = new QGroupBox(QString::fromUtf8(t.marca), this);
            linhas = new QGridLayout(caixa);
            // Three boxes per grid row: the fifth box has nCaixas 4 and lands at row 1, column 1.
            marcas->addWidget(caixa, nCaixas / 3, nCaixas % 3);
            ++nCaixas;
        }
        auto *edit = new QLineEdit(caixa);
        edit->setObjectName(QString::fromLatin1(t.edit));
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(80);
        edit->setText(QString::fromUtf8(t.inicial));
        auto *rotulo = new QLabel(QString::fromUtf8(t.rotulo), caixa);
        rotulo->setBuddy(edit);
        // Read once for both widgets, because adding the label already extends the grid and a
        // second rowCount() would put the edit one row lower.
        const int linha = linhas->rowCount();
        linhas->addWidget(rotulo, linha, 0);
        linhas->addWidget(edit, linha, 1);
        m_edits[std::size_t(i)] = edit;
    }
    // Named aliases of the fields made in the loop. The indexes are fixed, so a row inserted in
    // the table shifts every alias after it.
    edtMastercardCredito = m_edits[0];
    edtMastercardCredito6x = m_edits[1];
    edtMastercardCredito12x = m_edits[2];
    edtMastercardDebito = m_edits[3];
    edtVisaCredito = m_edits[4];
    edtVisaCredito6x = m_edits[5];
    edtVisaCredito12x = m_edits[6];
    edtVisaDebito = m_edits[7];
    edtHipercardCredito = m_edits[8];
    edtHipercardCredito6x = m_edits[9];
    edtHipercardCredito12x = m_edits[10];
    edtHipercardDebito = m_edits[11];
    edtEloCredito = m_edits[12];
    edtEloCredito6x = m_edits[13];
    edtEloCredito12x = m_edits[14];
    edtEloDebito = m_edits[15];
    edtAmericanCredito = m_edits[16];
    edtAmericanCredito6x = m_edits[17];
    edtAmericanCredito12x = m_edits[18];
    edtAmericanDebito = m_edits[19];
    edtDinersClubCredito = m_edits[20];

    lblObservacao = new QLabel(
        QStringLiteral("As taxas informadas aqui serão utilizadas apenas para o cálculo do valor de desconto "
                       "do cartão no relatório e somente quando na importação/recebimento de contas do "
                       "cartão, por algum motivo o valor relatativo a taxa não foi gravado."),
        this);
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    lblObservacao->setWordWrap(true);
    layout->addWidget(lblObservacao);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // Without auto default the button leaves Enter to the dialog, where keyPressEvent decides what
    // it does.
    btnOK->setAutoDefault(false);
    botoes->addWidget(btnOK);
    layout->addLayout(botoes);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    resize(760, 420);
}

void TFormTaxasCartoesRel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimizing.
    // Reloading then would overwrite what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormTaxasCartoesRel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (btnOK->hasFocus())
            btnOK->click();
        else
            focusNextChild();
        // Enter stops here, as QDialog would otherwise use it to press a default button. Esc goes
        // on to the base, which rejects the dialog without reaching btnOKClick.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormTaxasCartoesRel::FormShow()
{
    shared::TFormImagens imagens;
    shared::CopiaGlifo(imagens.BitBtnOK, btnOK);
    Caminho = ArquivoTaxasCartaoRel();
    // The texts replace the initial ones set by the constructor. The loop needs one entry for each
    // field, in table order.
    const QStringList textos = LeTaxasCartaoRel(Caminho);
    for (int i = 0; i < kQuantidadeTaxasCartao; ++i)
        m_edits[std::size_t(i)]->setText(textos[i]);
}

void TFormTaxasCartoesRel::btnOKClick()
{
    QStringList textos;
    for (QLineEdit *e : m_edits)
        textos << e->text();
    // Every value is checked before anything is stored or written.
    const int invalida = PrimeiraTaxaInvalida(textos);
    // A negative index means every text passed. Otherwise it selects the text, the table row and
    // the field alike: 4 names the Visa credit row and focuses its edit.
    if (invalida >= 0) {
        const TTaxaCartaoRel &t = TaxasCartaoRel()[std::size_t(invalida)];
        shared::MostraMensagem(
            QStringLiteral("\"%1\" não é um valor válido para %2 - %3.\rInforme o "
                           "percentual com vírgula decimal (por exemplo 2,10).")
                .arg(textos[invalida].trimmed(), QString::fromUtf8(t.marca), QString::fromUtf8(t.rotulo)),
            platform::MessageKind::Warning);
        shared::FocaControle(m_edits[std::size_t(invalida)]);
        return;
    }
    // Written before the values are stored, so a failed write changes none of them and the user
    // can press OK again.
    if (!GravaTaxasCartaoRel(Caminho, textos))
        return;
    for (int i = 0; i < kQuantidadeTaxasCartao; ++i)
        if (!textos[i].trimmed().isEmpty())
            ConverteTaxaCartao(textos[i], m_valores[std::size_t(i)]);
    accept();
}

} // namespace tavil::backoffice
