#include "backoffice/finance/receivables/ui/form_data_recebimento.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/finance/receivables/ui/enter_avanca.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

TFormDataRecebimento::TFormDataRecebimento(const QDate &hoje, QWidget *parent) : QDialog(parent), m_hoje(hoje)
{
    setObjectName(QStringLiteral("TFormDataRecebimento"));
    setWindowTitle(QStringLiteral("Data de Recebimento"));
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    rbAtual = new QRadioButton(QStringLiteral("Data"), this);
    rbAtual->setObjectName(QStringLiteral("rbAtual"));
    rbAtual->setChecked(true);
    dtpData = new QDateEdit(hoje, this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    linha->addWidget(rbAtual);
    linha->addWidget(dtpData);
    raiz->addLayout(linha);
    rbArquivo = new QRadioButton(QStringLiteral("Data que consta no aquivo"), this);
    rbArquivo->setObjectName(QStringLiteral("rbArquivo"));
    raiz->addWidget(rbArquivo);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    raiz->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, &TFormDataRecebimento::btnOKClick);
    (new TEnterAvanca(this))->vigia({dtpData, rbAtual, rbArquivo});
    setTabOrder(rbAtual, dtpData);
    setTabOrder(dtpData, rbArquivo);
    setTabOrder(rbArquivo, btnOK);
    dtpData->setFocus();
}

void TFormDataRecebimento::btnOKClick()
{
    if (dtpData->date() > m_hoje) {
        shared::MostraMensagem(QStringLiteral("Data informada maior que a data atual."),
                               platform::MessageKind::Information);
        dtpData->setFocus();
        return;
    }
    accept();
}

retorno::TDataEscolhida TFormDataRecebimento::escolha() const
{
    return {rbArquivo->isChecked(), dtpData->date()};
}

std::optional<retorno::TDataEscolhida> PerguntaDataRecebimento(QWidget *parent, const QDate &hoje)
{
    TFormDataRecebimento f(hoje, parent);
    if (f.exec() != QDialog::Accepted)
        return std::nullopt;
    return f.escolha();
}

} // namespace tavil::backoffice
