#include "backoffice/finance/receivables/ui/form_duplicidade.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"

namespace tavil::backoffice {

TFormDuplicidade::TFormDuplicidade(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormDuplicidade"));
    setWindowTitle(QStringLiteral("Duplicidade de Contas"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Coincidência de Documentos:"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(titulo);
    DBGridContas = new QTableWidget(0, 5, this);
    DBGridContas->setObjectName(QStringLiteral("DBGridContas"));
    DBGridContas->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Histórico"),
                                             QStringLiteral("Vencimento"), QStringLiteral("Nome"),
                                             QStringLiteral("Valor")});
    DBGridContas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridContas->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridContas->verticalHeader()->hide();
    DBGridContas->setColumnWidth(0, 100);
    DBGridContas->setColumnWidth(1, 220);
    DBGridContas->setColumnWidth(3, 200);
    DBGridContas->installEventFilter(this);
    layout->addWidget(DBGridContas);
    connect(DBGridContas, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { escolhe(linha); });
    resize(760, 260);
}

void TFormDuplicidade::DefineContas(const std::vector<contas::TContaDuplicada> &contas)
{
    m_contas = contas;
    DBGridContas->setRowCount(int(contas.size()));
    for (int i = 0; i < int(contas.size()); ++i) {
        const auto &c = contas[std::size_t(i)];
        const QStringList textos{c.documento.left(12), c.historico,
                                 c.vencimento.toString(QStringLiteral("dd/MM/yyyy")), c.nome,
                                 platform::FormatFloat(QStringLiteral("#,##0.00"), c.valor)};
        for (int k = 0; k < textos.size(); ++k) {
            auto *item = new QTableWidgetItem(textos[k]);
            if (k == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridContas->setItem(i, k, item);
        }
    }
    if (!contas.empty())
        DBGridContas->selectRow(0);
}

void TFormDuplicidade::showEvent(QShowEvent *event)
{
    iID_DOCUMENTO = -1;
    TIP_CTAPAG.clear();
    QDialog::showEvent(event);
    DBGridContas->setFocus();
}

bool TFormDuplicidade::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGridContas && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolhe(DBGridContas->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormDuplicidade::escolhe(int linha)
{
    if (linha < 0 || linha >= int(m_contas.size()))
        return;
    iID_DOCUMENTO = m_contas[std::size_t(linha)].id;
    TIP_CTAPAG = m_contas[std::size_t(linha)].tipoContaPagar;
    accept();
}

contas::EscolheDuplicidade EscolhaDuplicidadeNaTela(QWidget *dono)
{
    return [dono](const std::vector<contas::TContaDuplicada> &candidatos) {
        TFormDuplicidade f(dono);
        f.DefineContas(candidatos);
        f.exec();
        return f.iID_DOCUMENTO;
    };
}

} // namespace tavil::backoffice
