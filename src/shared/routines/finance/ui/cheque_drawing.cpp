/*
 * Builds the drawing of a cheque as a grid of labels and fills it from a TDesenhoCheque. The
 * constructor creates the captions and the value labels once; mostra only replaces texts, so it
 * can be called again for another cheque.
 */
#include "shared/routines/finance/ui/cheque_drawing.h"

#include <QGridLayout>
#include <QLabel>

namespace tavil::shared {

namespace {

QLabel *rotulo(const char *nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

} // namespace

TDesenhoChequePanel::TDesenhoChequePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelCheque"));
    setFrameShape(QFrame::StyledPanel);
    auto *desenho = new QGridLayout(this);
    // The three arrays run in parallel: entry i gives the member, object name and caption of
    // column i. For i = 3, "Conta" goes to row 0 and lblConta to row 1 of column 3. A seventh
    // entry would also need the loop bound and the column spans of 6 below changed.
    QLabel **ls[] = {&lblCompensacao, &lblBanco, &lblAgencia, &lblConta, &lblNumero, &lblValor};
    const char *nomes[] = {"lblCompensacao", "lblBanco", "lblAgencia", "lblConta", "lblNumero", "lblValor"};
    const char *titulos[] = {"Comp.", "Banco", "Agência", "Conta", "Cheque Nº", "R$"};
    for (int i = 0; i < 6; ++i) {
        // The captions hold accented letters in UTF-8, which a Latin-1 conversion would garble.
        desenho->addWidget(new QLabel(QString::fromUtf8(titulos[i]), this), 0, i);
        *ls[i] = rotulo(nomes[i], this);
        desenho->addWidget(*ls[i], 1, i);
    }
    lblExtenso1 = rotulo("lblExtenso1", this);
    lblExtenso2 = rotulo("lblExtenso2", this);
    lblFavorecido = rotulo("lblFavorecido", this);
    lblCidade = rotulo("lblCidade", this);
    lblData = rotulo("lblData", this);
    lblCPF = rotulo("lblCPF", this);
    lblBomPara = rotulo("lblBomPara", this);
    lblCMC7 = rotulo("lblCMC7", this);
    lblCMC7->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 14px"));
    desenho->addWidget(new QLabel(QStringLiteral("Pague por este cheque a quantia de"), this), 2, 0, 1, 6);
    desenho->addWidget(lblExtenso1, 3, 0, 1, 6);
    desenho->addWidget(lblExtenso2, 4, 0, 1, 6);
    desenho->addWidget(new QLabel(QStringLiteral("a"), this), 5, 0);
    desenho->addWidget(lblFavorecido, 5, 1, 1, 3);
    desenho->addWidget(lblCidade, 6, 2, 1, 2);
    desenho->addWidget(lblData, 6, 4, 1, 2);
    desenho->addWidget(lblCPF, 7, 0, 1, 3);
    desenho->addWidget(lblBomPara, 7, 3, 1, 3);
    desenho->addWidget(lblCMC7, 8, 0, 1, 6);
}

void TDesenhoChequePanel::mostra(const TDesenhoCheque &d, const QString &banda)
{
    // Set before the test on preenchido, so the band follows its argument even when the other
    // labels are left with the texts they have.
    lblCMC7->setText(banda.isEmpty() ? QStringLiteral("000000000000000000000000000000") : banda);
    if (!d.preenchido)
        return;
    lblCompensacao->setText(d.compensacao);
    lblBanco->setText(d.banco);
    lblAgencia->setText(d.agencia);
    lblConta->setText(d.conta);
    lblNumero->setText(d.numero);
    lblFavorecido->setText(d.favorecido);
    lblCidade->setText(d.cidade);
    // For dia 5, mes maio and ano 2024 the label reads "5 de maio de 2024".
    lblData->setText(QStringLiteral("%1 de %2 de %3").arg(d.dia, d.mes, d.ano));
    lblValor->setText(d.valor);
    lblExtenso1->setText(d.extenso.primeira);
    lblExtenso2->setText(d.extenso.segunda);
    lblCPF->setText(d.cpfCnpj);
    lblBomPara->setText(d.bomPara);
}

} // namespace tavil::shared
