/*
 * Enters one advance or salary discount of an employee and, on request, its receipt. FormShow runs
 * at the first show and sets the server date, the lists and the origin accounts that the other
 * methods read from m_data and m_contas. Both OK and Recibo go through Grava, which takes a
 * snapshot of the fields with coleta, validates it, asks for confirmation and writes it. Recibo
 * validates once more beforehand and hands the receipt to ImprimeRecibo only after the save
 * returned an id; by default that leads to imprimePadrao, which picks the preview or the 80-column
 * printer.
 */
#include "backoffice/registrations/staff/ui/cadastro_descontos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/registrations/staff/listas_funcionario.h"
#include "platform/core/datetime.h"
#include "platform/core/field_type.h"
#include "platform/db/query.h"
#include "platform/report/report_definition.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_images.h"

namespace tavil::backoffice {

namespace {

QComboBox *combo(const char *nome, QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

} // namespace

TFormCadDescontos::TFormCadDescontos(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadDescontos"));
    setWindowTitle(QStringLiteral("Cadastro de Descontos de Funcionários"));
    dblFuncionario = combo("dblFuncionario", this);
    EditData = new QDateEdit(this);
    EditData->setObjectName(QStringLiteral("EditData"));
    EditData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Display only: the date saved is m_data, taken from the server in FormShow.
    EditData->setEnabled(false);
    EditValor = new QDoubleSpinBox(this);
    EditValor->setObjectName(QStringLiteral("EditValor"));
    EditValor->setDecimals(2);
    EditValor->setRange(0, 999999999.00);
    EditValor->setGroupSeparatorShown(true);
    // Amounts are typed and shown the Brazilian way, as 1.234,56.
    EditValor->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EditHistorico = new QLineEdit(this);
    EditHistorico->setObjectName(QStringLiteral("EditHistorico"));
    EditHistorico->setMaxLength(45);
    EditMesAno = new QLineEdit(this);
    EditMesAno->setObjectName(QStringLiteral("EditMesAno"));
    EditMesAno->setMaxLength(5);
    dblDescricao = combo("dblDescricao", this);
    dblContaOrigem = combo("dblContaOrigem", this);
    BitBtnRecibo = new QPushButton(QStringLiteral("Recibo"), this);
    BitBtnRecibo->setObjectName(QStringLiteral("BitBtnRecibo"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    shared::TFormImagens imagens;
    BitBtnRecibo->setIcon(imagens.Glifo(QStringLiteral("Imprimir")));
    BitBtnCancelar->setIcon(imagens.Glifo(QStringLiteral("Cancelar")));
    BitBtnOK->setIcon(imagens.Glifo(QStringLiteral("OK")));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Funcionário:"), dblFuncionario);
    campos->addRow(QStringLiteral("Data:"), EditData);
    campos->addRow(QStringLiteral("Valor:"), EditValor);
    campos->addRow(QStringLiteral("Histórico:"), EditHistorico);
    campos->addRow(QStringLiteral("Ref.Mês/Ano:"), EditMesAno);
    campos->addRow(QStringLiteral("Descrição:"), dblDescricao);
    campos->addRow(QStringLiteral("Conta Origem:"), dblContaOrigem);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtnRecibo);
    botoes->addStretch();
    botoes->addWidget(BitBtnCancelar);
    botoes->addWidget(BitBtnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    resize(480, 300);

    // Both defaults are set in the constructor, so a caller can replace them before the buttons
    // are used.
    ImprimeRecibo = [this](const ReciboAdiantamento &recibo) { imprimePadrao(recibo); };
    VisualizaRecibo = [](platform::report::Report &relatorio) {
        platform::report::showReportPreview(relatorio, platform::report::ExportAll);
    };
    connect(EditMesAno, &QLineEdit::editingFinished, this, &TFormCadDescontos::EditMesAnoExit);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadDescontos::BitBtnOKClick);
    connect(BitBtnRecibo, &QPushButton::clicked, this, &TFormCadDescontos::BitBtnReciboClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter moves to the next control; on a button it presses it.
void TFormCadDescontos::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Enter in a field by pressing its default button, so the key is caught
    // before it gets there.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton *>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormCadDescontos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog hidden and shown again keeps what was typed; only the first show loads it.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFormCadDescontos::FormShow()
{
    // The server's date counts, not the station's; the reference month below starts from it, so 15
    // March 2025 gives 03/25.
    m_data = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('D')).toDateTime().date();
    EditData->setDate(m_data);
    EditMesAno->setText(m_data.toString(QStringLiteral("MM/yy")));
    // The reads share one try: the first that fails skips the rest, and the account list below is
    // then filled from m_contas as it stood.
    try {
        const TListasFuncionario listas(m_conexao);
        dblDescricao->clear();
        for (const TOpcaoFuncionario &t : listas.TiposDesconto())
            dblDescricao->addItem(t.descricao, t.id);
        // Adding the first item to an empty combo box selects it, so the selection is taken away
        // again: employee and type have to be chosen by the user.
        dblDescricao->setCurrentIndex(-1);
        dblFuncionario->clear();
        for (const TOpcaoFuncionario &f : listas.FuncionariosAtivos())
            dblFuncionario->addItem(f.descricao, f.id);
        dblFuncionario->setCurrentIndex(-1);
        m_contas =
            ContasOrigem(m_conexao, shared::LeParametro(m_conexao, QStringLiteral("CTA_CAIXA")).toInt());
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível ler os cadastros."),
                               shared::MessageKind::Error);
    }
    // The accounts go in without item data: coleta finds them by position, so the rows must stay
    // in the order of m_contas.
    dblContaOrigem->clear();
    for (const ContaOrigem &c : m_contas)
        dblContaOrigem->addItem(c.descricao + QStringLiteral(" - ") + c.codConta);
    dblContaOrigem->setCurrentIndex(m_contas.isEmpty() ? -1 : 0);
    dblFuncionario->setFocus();
}

void TFormCadDescontos::EditMesAnoExit()
{
    bool valido = false;
    // MesAnoReferencia gives back a text even for invalid input, and that text replaces what was
    // typed, so the field is rewritten in both cases.
    const QString mesAno = MesAnoReferencia(EditMesAno->text(), m_data, &valido);
    if (!valido)
        shared::MostraMensagem(kMensagemMesAnoInvalido, shared::MessageKind::Information);
    EditMesAno->setText(mesAno);
}

// Gathers the fields into one record. Zero ids mean that nothing is chosen; judging the record is
// left to ValidaDesconto.
DescontoFuncionario TFormCadDescontos::coleta() const
{
    DescontoFuncionario d;
    d.idFuncionario = dblFuncionario->currentIndex() >= 0 ? dblFuncionario->currentData().toInt() : 0;
    d.nomeFuncionario = dblFuncionario->currentText();
    d.idDesc = dblDescricao->currentIndex() >= 0 ? dblDescricao->currentData().toInt() : 0;
    d.descricaoDesc = dblDescricao->currentText();
    d.valor = platform::Currency::fromDouble(EditValor->value());
    d.historico = EditHistorico->text();
    // Normalized again here, so that the save does not depend on the field having been left first.
    d.mesAno = MesAnoReferencia(EditMesAno->text(), m_data);
    if (dblContaOrigem->currentIndex() >= 0 && dblContaOrigem->currentIndex() < m_contas.size())
        d.origem = m_contas[dblContaOrigem->currentIndex()];
    d.data = m_data;
    // Two dates travel along: the server's from when the form opened and the station's own. The
    // time is asked from the server at this moment, as the form may have been open for a while.
    d.dataEstacao = QDate::currentDate();
    d.hora = shared::LeDataHoraServidor(&m_conexao, QLatin1Char('H'))
                 .toDateTime()
                 .time()
                 .toString(QStringLiteral("HH:mm"));
    return d;
}

// Nothing is written before the user answers Yes; invalid fields, a No and a failed write all
// return 0 and leave the form open with its input.
int TFormCadDescontos::Grava()
{
    const DescontoFuncionario d = coleta();
    const QString falha = ValidaDesconto(d);
    if (!falha.isEmpty()) {
        shared::MostraMensagem(falha, shared::MessageKind::Information);
        return 0;
    }
    if (shared::CaixaMensagem(kMensagemConfirmaDesconto, QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return 0;
    QString erro;
    const int id = GravaDescontoFuncionario(
        m_conexao, d, shared::LeParametro(m_conexao, QStringLiteral("CTA_DESC_FUNC")).toInt(), &erro);
    if (id == 0) {
        // Only errors with these two beginnings are shown in a message of their own; the general
        // message follows in either case.
        if (erro.startsWith(QStringLiteral("O sistema não gravou")) ||
            erro.startsWith(QStringLiteral("Não foi possível gravar na")))
            shared::MostraMensagem(erro, shared::MessageKind::Error);
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               shared::MessageKind::Error);
        return 0;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), shared::MessageKind::Information);
    return id;
}

void TFormCadDescontos::BitBtnOKClick()
{
    if (Grava() > 0)
        accept();
}

void TFormCadDescontos::BitBtnReciboClick()
{
    const DescontoFuncionario d = coleta();
    // This check is made with the receipt flag and runs ahead of Grava, whose own check goes
    // without it, so a refusal comes before anything is saved.
    const QString falha = ValidaDesconto(d, true);
    if (!falha.isEmpty()) {
        shared::MostraMensagem(falha, shared::MessageKind::Information);
        return;
    }
    // Only a committed discount has a receipt.
    if (Grava() == 0)
        return;
    // With description Vale, history Adiantamento and month 03/25 the receipt reads "Vale -
    // Adiantamento - 03/25" and its document "Desc. 03/25".
    ImprimeRecibo(
        {d.nomeFuncionario,
         d.descricaoDesc + QStringLiteral(" - ") + d.historico.trimmed() + QStringLiteral(" - ") + d.mesAno,
         QStringLiteral("Desc. ") + d.mesAno, d.valor, d.data});
    // The form closes even if the printing failed, because the discount is already stored and a
    // second try would store another one.
    accept();
}

void TFormCadDescontos::imprimePadrao(const ReciboAdiantamento &recibo)
{
    const int kInteiro = int(platform::FieldType::ftInteger);
    const int impressora = shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("Recibo"),
                                                  QStringLiteral("Impressora"), kInteiro, 0)
                               .toInt();
    // A missing setting reads as 0 and so means the report engine.
    if (impressora <= 0) {
        platform::report::Report relatorio;
        try {
            MontaReciboAdiantamento(relatorio, m_conexao, recibo);
        } catch (const std::exception &) {
            shared::MostraMensagem(QStringLiteral("Não foi possível imprimir o recibo."),
                                   shared::MessageKind::Error);
            return;
        }
        VisualizaRecibo(relatorio);
        return;
    }
    // The number is padded to two digits: printer 3 is set up in section "Impressora 03", printer
    // 12 in "Impressora 12".
    const QString secao = QStringLiteral("Impressora %1").arg(impressora, 2, 10, QLatin1Char('0'));
    const QString nome = shared::LeParametroIni(shared::ArquivoIniLocal, secao, QStringLiteral("Nome"),
                                                int(platform::FieldType::ftString), QString())
                             .toString();
    const int margem =
        shared::LeParametroIni(shared::ArquivoIniLocal, secao, QStringLiteral("MargemEsquerda"), kInteiro, 0)
            .toInt();
    if (nome.isEmpty() || QPrinterInfo::printerInfo(nome).isNull()) {
        shared::MostraMensagem(QStringLiteral("Impressora não instalada: %1").arg(nome),
                               shared::MessageKind::Error);
        return;
    }
    // The receipt is not given up for want of the store's name: if it cannot be read, the text is
    // made with an empty one.
    QString empresa;
    try {
        empresa = TListasFuncionario(m_conexao).NomeLoja();
    } catch (const std::exception &) {
    }
    QString erro;
    if (!ImprimeRecibo80Colunas(nome, TextoRecibo80Colunas(recibo, empresa, margem), &erro))
        shared::MostraMensagem(erro, shared::MessageKind::Error);
}

} // namespace tavil::backoffice
