/*
 * Asks for credit or debit and the instalments of one payment, and can be left through the confirm
 * button alone. The window flags and the empty reject() work together for that, so a caller may
 * read Credito() and Parcela() after exec() without checking its result. The instalment box
 * follows the credit button through atualiza().
 */
#include "pos/payments/card_machines/ui/zoop_tipo_transacao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/core/format.h"

namespace tavil::pos::zoop {

TfrmZoopTipoTransacao::TfrmZoopTipoTransacao(double valor, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmZoopTipoTransacao"));
    setWindowTitle(QStringLiteral("Maquininha Pravelo"));
    // CustomizeWindowHint with just the title hint leaves out the system menu and the close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    auto *lblValor =
        new QLabel(QStringLiteral("Valor: R$ ") + platform::FormatFloat(QStringLiteral("###,##0.00"), valor));
    lblValor->setObjectName(QStringLiteral("lblValor"));
    QFont f = lblValor->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblValor->setFont(f);
    layout->addWidget(lblValor);
    layout->addWidget(new QLabel(QStringLiteral("Tipo do cartão:")));
    auto *tipos = new QHBoxLayout;
    m_credito = new QRadioButton(QStringLiteral("Crédito"));
    m_credito->setObjectName(QStringLiteral("rbCredito"));
    m_debito = new QRadioButton(QStringLiteral("Débito"));
    m_debito->setObjectName(QStringLiteral("rbDebito"));
    m_credito->setChecked(true);
    tipos->addWidget(m_credito);
    tipos->addWidget(m_debito);
    layout->addLayout(tipos);
    m_parcelas = new QComboBox;
    m_parcelas->setObjectName(QStringLiteral("cbParcelas"));
    // The first item is the initial choice, so confirming at once means credit and "A Vista". With
    // "1x" to "12x" the box has 13 items.
    m_parcelas->addItem(QStringLiteral("A Vista"));
    for (int i = 1; i <= 12; ++i)
        m_parcelas->addItem(QStringLiteral("%1x").arg(i));
    layout->addWidget(m_parcelas);
    m_confirmar = new QPushButton(QStringLiteral("Confirmar"));
    m_confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    m_confirmar->setDefault(true);
    layout->addWidget(m_confirmar);
    connect(m_confirmar, &QPushButton::clicked, this, &QDialog::accept);
    // One connection is enough: the radio buttons exclude each other, so choosing debit unchecks
    // credit and fires this signal too.
    connect(m_credito, &QRadioButton::toggled, this, &TfrmZoopTipoTransacao::atualiza);
    setTabOrder(m_credito, m_debito);
    setTabOrder(m_debito, m_parcelas);
    setTabOrder(m_parcelas, m_confirmar);
    // Credit was checked before the signal was connected, so the first state has to be applied by
    // hand.
    atualiza();
    resize(360, sizeHint().height());
}

void TfrmZoopTipoTransacao::atualiza()
{
    m_parcelas->setEnabled(m_credito->isChecked());
}

bool TfrmZoopTipoTransacao::Credito() const
{
    return m_credito->isChecked();
}

// Disabling the box does not reset it: after "3x" and then "Débito" this still returns "3x". The
// text has a meaning only while Credito() is true.
QString TfrmZoopTipoTransacao::Parcela() const
{
    return m_parcelas->currentText();
}

// QDialog sends Esc and close requests here, so the empty body ignores both.
void TfrmZoopTipoTransacao::reject() {}

} // namespace tavil::pos::zoop
