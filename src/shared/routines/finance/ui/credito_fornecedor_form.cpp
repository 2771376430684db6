#include "shared/routines/finance/ui/credito_fornecedor_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;

namespace {

enum Coluna { ColObs, ColCredito, ColDebito, ColData };

QString valorTexto(Currency valor)
{
    return platform::FormatFloat(QStringLiteral(",0.00"), valor);
}

} // namespace

TFinserirCreditoFornecedor::TFinserirCreditoFornecedor(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FinserirCreditoFornecedor"));
    setWindowTitle(QStringLiteral("Gerenciamento de créditos com fornecedor"));
    SenhaSupervisor = [] {
        return SolicitaSenhaSupervisor(QString::number(CodigoFuncionarioLogado), true, true);
    };

    auto *layout = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    lblCodigo = new QLabel(this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblFornecedor = new QLabel(this);
    lblFornecedor->setObjectName(QStringLiteral("lblFornecedor"));
    QFont negrito = lblFornecedor->font();
    negrito.setBold(true);
    lblCodigo->setFont(negrito);
    lblFornecedor->setFont(negrito);
    cabecalho->addWidget(lblCodigo);
    cabecalho->addWidget(lblFornecedor, 1);
    layout->addLayout(cabecalho);

    auto *campos = new QFormLayout;
    EditValorCredito = new QLineEdit(QStringLiteral("0,00"), this);
    EditValorCredito->setObjectName(QStringLiteral("EditValorCredito"));
    EditValorCredito->setAlignment(Qt::AlignRight);
    EditValorCredito->installEventFilter(this);
    campos->addRow(QStringLiteral("Insira o valor de crédito desejado"), EditValorCredito);
    DBLookupComboBoxConta = new QComboBox(this);
    DBLookupComboBoxConta->setObjectName(QStringLiteral("DBLookupComboBoxConta"));
    DBLookupComboBoxConta->installEventFilter(this);
    campos->addRow(QStringLiteral("Selecione o banco"), DBLookupComboBoxConta);
    Editobs = new QLineEdit(this);
    Editobs->setObjectName(QStringLiteral("Editobs"));
    Editobs->setMaxLength(200);
    Editobs->installEventFilter(this);
    campos->addRow(QStringLiteral("Observação"), Editobs);
    lblSaldo = new QLabel(QStringLiteral("0,00"), this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    lblSaldo->setFont(negrito);
    campos->addRow(QStringLiteral("Saldo com fornecedor"), lblSaldo);
    layout->addLayout(campos);

    DBGridHistorico = new QTableWidget(0, 4, this);
    DBGridHistorico->setObjectName(QStringLiteral("DBGridHistorico"));
    DBGridHistorico->setHorizontalHeaderLabels({QStringLiteral("Observação"), QStringLiteral("Crédito"),
                                                QStringLiteral("Débito"), QStringLiteral("Data")});
    DBGridHistorico->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridHistorico->verticalHeader()->hide();
    DBGridHistorico->setColumnWidth(ColObs, 300);
    DBGridHistorico->horizontalHeader()->setStretchLastSection(true);
    DBGridHistorico->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridHistorico->setMinimumSize(640, 220);
    layout->addWidget(DBGridHistorico, 1);
    PopupMenuHistorico = new QMenu(this);
    QAction *estornar = PopupMenuHistorico->addAction(QStringLiteral("Estornar"));
    estornar->setObjectName(QStringLiteral("Estornar1"));
    connect(estornar, &QAction::triggered, this, &TFinserirCreditoFornecedor::Estornar1Click);
    connect(DBGridHistorico, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        PopupMenuHistorico->popup(DBGridHistorico->viewport()->mapToGlobal(ponto));
    });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnOK);
    layout->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFinserirCreditoFornecedor::btnConfirmarClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

Connection &TFinserirCreditoFornecedor::conexao() const
{
    return ConexaoOuPrincipal(conection);
}

int TFinserirCreditoFornecedor::id_conta() const
{
    return DBLookupComboBoxConta->currentIndex() < 0 ? 0 : DBLookupComboBoxConta->currentData().toInt();
}

void TFinserirCreditoFornecedor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lblCodigo->setText(QString::number(id_fornecedor).rightJustified(6, QLatin1Char('0')));
    lblFornecedor->setText(fornecedor);
    CarregaContas();
    Carrega();
}

void TFinserirCreditoFornecedor::CarregaContas()
{
    DBLookupComboBoxConta->clear();
    Query q(conexao(),
            QStringLiteral("select ID_CONTA, DESCRICAO, ID_BANCO from TB_BANCO_CTA order by DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        DBLookupComboBoxConta->addItem(q.field(1).asString(), q.field(0).asInteger());
    DBLookupComboBoxConta->setCurrentIndex(-1);
}

void TFinserirCreditoFornecedor::Carrega()
{
    Query historico(
        conexao(),
        QStringLiteral("select first 50 TCF.ID_CRED_FORNEC, TCF.VLR_CREDITO, TCF.VLR_DEBITO, TCF.DATA, "
                       "TCF.OBS from TB_CRED_FORNEC TCF where TCF.ID_FORNECEDOR = :ID order by TCF.DATA "
                       "desc, TCF.ID_CRED_FORNEC desc"));
    historico.param(QStringLiteral("ID")).setInteger(id_fornecedor);
    DBGridHistorico->setRowCount(0);
    int atual = 0;
    for (historico.open(); !historico.eof(); historico.next()) {
        const int linha = DBGridHistorico->rowCount();
        DBGridHistorico->insertRow(linha);
        auto *obs = new QTableWidgetItem(historico.field(4).asString());
        const int id = historico.field(0).asInteger();
        obs->setData(Qt::UserRole, id);
        if (id == m_idCredito)
            atual = linha;
        DBGridHistorico->setItem(linha, ColObs, obs);
        for (const int coluna : {int(ColCredito), int(ColDebito)}) {
            auto *item = new QTableWidgetItem(valorTexto(historico.field(coluna).asCurrency()));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGridHistorico->setItem(linha, coluna, item);
        }
        DBGridHistorico->setItem(linha, ColData,
                                 new QTableWidgetItem(historico.field(3).asDateTime().toString(
                                     QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    }
    if (DBGridHistorico->rowCount() > 0)
        DBGridHistorico->setCurrentCell(atual, ColObs);
    try {
        lblSaldo->setText(valorTexto(TCredFornecGravacao::SaldoFornec(id_fornecedor, conexao())));
    } catch (const ECredito &erro) {
        MostraMensagem(erro.mensagem(), MessageKind::Information);
    }
}

void TFinserirCreditoFornecedor::btnConfirmarClick()
{
    AdiantamentoFornecedor adiantamento;
    adiantamento.idFornecedor = id_fornecedor;
    adiantamento.fornecedor = fornecedor;
    adiantamento.idConta = id_conta();
    adiantamento.valor =
        platform::StrToCurrDef(EditValorCredito->text().remove(QLatin1Char('.')), Currency());
    adiantamento.valorPre = valorCredito;
    adiantamento.obs = Editobs->text();
    const QString recusa = ValidaAdiantamentoFornecedor(adiantamento);
    if (!recusa.isEmpty()) {
        MostraMensagem(recusa, MessageKind::Information);
        return;
    }
    btnConfirmar->setEnabled(false);
    if (CaixaMensagem(QStringLiteral("Confirma o crédito com o fornecedor?"), QStringLiteral("Atenção"),
                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        btnConfirmar->setEnabled(true);
        return;
    }
    const int credito = GravaAdiantamentoFornecedor(conexao(), adiantamento);
    btnConfirmar->setEnabled(true);
    if (credito <= 0)
        return;
    m_idCredito = credito;
    EditValorCredito->setText(QStringLiteral("0,00"));
    Editobs->clear();
    DBLookupComboBoxConta->setCurrentIndex(-1);
    valorCredito = Currency();
    Carrega();
}

void TFinserirCreditoFornecedor::Estornar1Click()
{
    const QTableWidgetItem *item = DBGridHistorico->item(DBGridHistorico->currentRow(), ColObs);
    if (!item)
        return;
    if (EstornaCreditoFornecedor(conexao(), item->data(Qt::UserRole).toInt(), SenhaSupervisor))
        Carrega();
}

// Only digits, ",", ".", Backspace, Enter and Esc; a second "," after the first character is refused.
bool TFinserirCreditoFornecedor::TeclaValor(QKeyEvent *event)
{
    const int tecla = event->key();
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Escape || tecla == Qt::Key_Delete ||
        tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Home || tecla == Qt::Key_End ||
        tecla == Qt::Key_Tab)
        return false;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        DBLookupComboBoxConta->setFocus();
        return true;
    }
    const QString texto = event->text();
    if (texto.size() != 1)
        return true;
    const QChar c = texto.at(0);
    if (c == QLatin1Char(',') && EditValorCredito->text().indexOf(QLatin1Char(',')) > 0)
        return true;
    return !(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'));
}

bool TFinserirCreditoFornecedor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (watched == EditValorCredito)
            return TeclaValor(tecla);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (watched == DBLookupComboBoxConta && tecla->key() == Qt::Key_Delete) {
            DBLookupComboBoxConta->setCurrentIndex(-1);
            return true;
        }
        if (watched == DBLookupComboBoxConta && enter) {
            Editobs->setFocus();
            return true;
        }
        if (watched == Editobs && enter) {
            btnConfirmar->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == EditValorCredito) {
        const Currency valor =
            platform::StrToCurrDef(EditValorCredito->text().remove(QLatin1Char('.')), Currency());
        EditValorCredito->setText(platform::FormatFloat(QStringLiteral("0.0000"), valor));
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavil::shared
