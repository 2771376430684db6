#include "pos/sale/ui/closing/instalment_dialog.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "pos/sale/closing/instalment_limit.h"
#include "pos/sale/closing/instalment_plans.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/sale_texts.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::pos::fechamento {

using platform::Currency;
using platform::MessageKind;

namespace {

enum Coluna { ColNumero, ColValor, ColVencimento };

// A cell editor whose typing passes a key filter: the due-date cells take a date's digits and slashes
// only (ValidaTeclaVencimento), the value cells a money value (FiltraValorParcela).
class EditorFiltrado : public QStyledItemDelegate
{
public:
    EditorFiltrado(shared::FiltroTecla filtro, QObject *pai)
        : QStyledItemDelegate(pai), m_filtro(std::move(filtro))
    {
    }

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            shared::InstalaFiltroTecla(edit, m_filtro);
        return editor;
    }

private:
    shared::FiltroTecla m_filtro;
};

// A money value as it is typed: digits, "." as the thousands mark and one ",", with at most 10 integer
// digits and 2 decimals; the key is tried on the text it would make, so a value selected when the cell
// opens is typed over.
void FiltraValorParcela(const QLineEdit &e, QChar &tecla)
{
    shared::FiltraTeclaValor(e, tecla, 2, false, false);
    if (!tecla.isDigit())
        return;
    const int inicio = e.hasSelectedText() ? e.selectionStart() : e.cursorPosition();
    const int tamanho = e.hasSelectedText() ? int(e.selectedText().size()) : 0;
    const QString resultado = e.text().left(inicio) + tecla + e.text().mid(inicio + tamanho);
    int inteiros = 0;
    for (QChar c : resultado.section(QLatin1Char(','), 0, 0))
        inteiros += c.isDigit() ? 1 : 0;
    if (inteiros > 10)
        tecla = QChar();
}

} // namespace

// The instalments' grid: the end of a cell's edit reaches `fimEdicao` with the editor's own cell (Tab has
// not moved on yet, a row change has already) and whether it ended with Enter (the only end that spreads).
class TGradeParcelas : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;
    std::function<void(int linha, int coluna, bool enter)> fimEdicao;

    bool editando() const { return state() == QAbstractItemView::EditingState; }

    // The cell being edited keeps what was typed, as leaving it would.
    void confirmaEdicao()
    {
        for (int i = 0; i < rowCount(); ++i)
            for (int j = 0; j < columnCount(); ++j)
                if (QWidget *editor = indexWidget(model()->index(i, j))) {
                    commitData(editor);
                    closeEditor(editor, QAbstractItemDelegate::NoHint);
                    return;
                }
    }

protected:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint dica) override
    {
        QModelIndex celula;
        for (int i = 0; i < rowCount() && !celula.isValid(); ++i)
            for (int j = 0; j < columnCount(); ++j)
                if (indexWidget(model()->index(i, j)) == editor) {
                    celula = model()->index(i, j);
                    break;
                }
        // Enter submits and leaves the cell current; a move to another row submits from the new cell.
        const bool enter = dica == QAbstractItemDelegate::SubmitModelCache && celula == currentIndex();
        QTableWidget::closeEditor(editor, dica);
        if (celula.isValid() && dica != QAbstractItemDelegate::RevertModelCache && fimEdicao)
            fimEdicao(celula.row(), celula.column(), enter);
    }
};

TFormFechamentoParcelamento::TFormFechamentoParcelamento(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFormPadraoCFe(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormFechamentoParcelamento"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 48, 12, 12); // under the drawn title
    auto *instrucao =
        new QLabel(QStringLiteral("Informe a condição de pagamento e as parcelas desta venda:"), this);
    instrucao->setObjectName(QStringLiteral("lbInstrucao"));
    layout->addWidget(instrucao);
    lbCliente = new QLabel(this);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    lbCliente->setWordWrap(true);
    layout->addWidget(lbCliente);
    auto *rotuloPlano = new QLabel(QStringLiteral("Parcelamento:"), this);
    rotuloPlano->setObjectName(QStringLiteral("lbParcelamento"));
    layout->addWidget(rotuloPlano);
    ComboBoxParcelamento = new QComboBox(this);
    ComboBoxParcelamento->setObjectName(QStringLiteral("ComboBoxParcelamento"));
    rotuloPlano->setBuddy(ComboBoxParcelamento);
    layout->addWidget(ComboBoxParcelamento);
    m_grade = new TGradeParcelas(0, 3, this);
    GridParcelas = m_grade;
    GridParcelas->setObjectName(QStringLiteral("GridParcelas"));
    GridParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Parcela"), QStringLiteral("Valor - R$"), QStringLiteral("Vencimento")});
    GridParcelas->verticalHeader()->hide();
    GridParcelas->horizontalHeader()->setStretchLastSection(true);
    GridParcelas->setColumnWidth(ColNumero, 79);
    GridParcelas->setColumnWidth(ColValor, 98);
    GridParcelas->setColumnWidth(ColVencimento, 140);
    GridParcelas->setItemDelegateForColumn(ColValor, new EditorFiltrado(FiltraValorParcela, GridParcelas));
    GridParcelas->setItemDelegateForColumn(
        ColVencimento,
        new EditorFiltrado(
            [](const QLineEdit &e, QChar &tecla) { shared::ValidaTeclaVencimento(e.text(), tecla); },
            GridParcelas));
    layout->addWidget(GridParcelas, 1);
    cbPromissoria = new QCheckBox(QStringLiteral("Imprimir Nota Promissória"), this);
    cbPromissoria->setObjectName(QStringLiteral("cbPromissoria"));
    layout->addWidget(cbPromissoria);
    TimerFechar = new QTimer(this);
    TimerFechar->setObjectName(QStringLiteral("TimerFechar"));
    TimerFechar->setInterval(1);
    TimerFechar->setSingleShot(true);
    connect(TimerFechar, &QTimer::timeout, this, &TFormFechamentoParcelamento::TimerFecharTimer);
    auto *rodape = new QHBoxLayout;
    // The total box: the form's title over the amount, "R$" beside it.
    auto *caixaTotal = new QVBoxLayout;
    lblTitTotal = new QLabel(this);
    lblTitTotal->setObjectName(QStringLiteral("lblTitTotal"));
    caixaTotal->addWidget(lblTitTotal);
    auto *linhaTotal = new QHBoxLayout;
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    QFont negrito = lbTotal->font();
    negrito.setBold(true);
    lbTotal->setFont(negrito);
    linhaTotal->addWidget(lbTotal);
    auto *moeda = new QLabel(QStringLiteral("R$"), this);
    moeda->setObjectName(QStringLiteral("lbMoeda"));
    linhaTotal->addWidget(moeda);
    linhaTotal->addStretch(1);
    caixaTotal->addLayout(linhaTotal);
    rodape->addLayout(caixaTotal, 1);
    btnOK = btnOk;
    rodape->addWidget(btnSair, 0, Qt::AlignBottom);
    rodape->addWidget(btnOK, 0, Qt::AlignBottom);
    layout->addLayout(rodape);
    resize(520, 380);
    connect(btnOK, &QPushButton::clicked, this, &TFormFechamentoParcelamento::btnOKClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    m_grade->fimEdicao = [this](int linha, int coluna, bool enter) { FimEdicao(linha, coluna, enter); };
    ComboBoxParcelamento->installEventFilter(this);
    GridParcelas->installEventFilter(this);
    connect(ComboBoxParcelamento, &QComboBox::currentIndexChanged, this, [this] {
        if (m_mostrado)
            AplicaPlano();
    });
}

// An editor still open closes as the dialog goes (its hiding ends the edit): nothing is to be read then.
TFormFechamentoParcelamento::~TFormFechamentoParcelamento()
{
    m_grade->fimEdicao = nullptr;
}

void TFormFechamentoParcelamento::showEvent(QShowEvent *event)
{
    shared::TFormPadraoCFe::showEvent(event);
    if (!m_mostrado) {
        Mostra();
        lbTitulo->setText(windowTitle()); // the drawn title names the payment form the plans named
    }
    // The total box takes the widths of the texts just set before the dialog is drawn.
    if (layout())
        layout()->activate();
}

TRegrasTabelaParcelas TFormFechamentoParcelamento::regras() const
{
    TRegrasTabelaParcelas r;
    r.forma = FormaPgtoSis;
    r.temCliente = idCliente > 0;
    r.hoje = hoje;
    r.vctoMesmoDia =
        shared::LeParametro(m_conexao, QStringLiteral("VCTO_MESMO_DIA")).trimmed() == QLatin1String("S");
    const QString diaUtil = shared::LeParametro(m_conexao, QStringLiteral("VCTO_DIA_UTIL")).trimmed();
    r.vctoDiaUtil = diaUtil.isEmpty() ? QStringLiteral("P") : diaUtil;
    r.ajustaDiaUtil = ajustaDiaUtil;
    r.diaMelhorVencto = TPlanosParcelamento(m_conexao).DiaMelhorVencimento(idCliente);
    return r;
}

void TFormFechamentoParcelamento::Mostra()
{
    m_mostrado = false;
    if (!hoje.isValid())
        hoje = QDate::currentDate();
    const bool instantanea = shared::FormaPagamentoInstantanea(FormaPgtoSis);
    bool soHoje = false;
    if (idCliente > 0)
        lbCliente->setText(QStringLiteral("Cliente: %1 - %2").arg(idCliente).arg(nomeCliente));
    else if (instantanea) {
        lbCliente->setText(
            QStringLiteral("Cliente não informado. Será listado apenas parcelamentos com 1 parcela e "
                           "vencimento para o dia de hoje."));
        soHoje = true;
    } else
        lbCliente->setText(QStringLiteral("Cliente não informado."));
    TPlanosDaForma lidos = TPlanosParcelamento(m_conexao).Planos(FormaPgtoSis, soHoje, bTemDinheiro);
    m_planos = std::move(lidos.planos);
    ComboBoxParcelamento->clear();
    for (const shared::TPlanoParcelas &p : m_planos)
        ComboBoxParcelamento->addItem(p.DESCRICAO);
    const QString descricaoForma = lidos.descricaoForma;
    setWindowTitle(descricaoForma);
    lblTitTotal->setText(QStringLiteral("   Total ") + descricaoForma + QStringLiteral(":   "));
    lbTotal->setText(platform::FormatCurr(QStringLiteral("###,##0.00"), cValorParcelar));
    lbTotal->setMinimumWidth(qMax(lblTitTotal->sizeHint().width(), lbTotal->sizeHint().width()));
    const bool prazo = FormaPgtoSis == QLatin1String("3");
    cbPromissoria->setVisible(prazo);
    cbPromissoria->setChecked(
        prazo && shared::LeParametro(m_conexao, QStringLiteral("NFCE_IMPRIME_PROMISSORIA")).trimmed() ==
                     QLatin1String("S"));
    if (m_planos.empty()) {
        // Closed by the timer with its message once the event loop runs (the dialog shows nothing).
        setFixedSize(0, 0);
        TimerFechar->start();
        return;
    }
    int escolhido = 0;
    if (prazo && idParcelaPrazo > 0) { // the plan of the imported order
        const std::optional<QString> plano = TPlanosParcelamento(m_conexao).DescricaoPlano(idParcelaPrazo);
        if (plano)
            escolhido = qMax(0, ComboBoxParcelamento->findText(*plano));
    }
    ComboBoxParcelamento->setEnabled(!bConsignado);
    const int preferido =
        ComboBoxParcelamento->count() > 1 ? ComboBoxParcelamento->findText(Parcelamento) : -1;
    ComboBoxParcelamento->setCurrentIndex(preferido >= 0 ? preferido : escolhido);
    m_mostrado = true;
    AplicaPlano();
    if (bLancarAuto) {
        setFixedSize(0, 0);
        TimerFechar->start();
    }
}

void TFormFechamentoParcelamento::TimerFecharTimer()
{
    TimerFechar->stop();
    if (!m_planos.empty()) {
        btnOKClick(); // a refused check leaves the dialog open with its message
        return;
    }
    shared::MostraMensagem(
        QStringLiteral("Nenhum parcelamento %1cadastrado\r\npara a forma ")
                .arg(idCliente > 0 ? QString() : QStringLiteral("\"À vista\" ")) +
            windowTitle() + QStringLiteral(".\r\nAcesse o TavilStore e realize o cadastro.") +
            (idCliente > 0 ? QString() : QStringLiteral("\r\nOu se for \"A prazo\" informe o cliente.")),
        MessageKind::Information);
    reject();
}

void TFormFechamentoParcelamento::AplicaPlano()
{
    const int i = ComboBoxParcelamento->currentIndex();
    if (i < 0 || i >= int(m_planos.size()))
        return;
    m_tabela = MontaTabelaParcelas(m_planos[size_t(i)], cValorParcelar, regras());
    // Once a plan's table is laid out the amount shows without thousands separators.
    if (m_tabela.recusa.isEmpty())
        lbTotal->setText(platform::FormatCurr(QStringLiteral("0.00"), cValorParcelar));
    if (!m_tabela.recusa.isEmpty()) {
        shared::MostraMensagem(m_tabela.recusa, MessageKind::Warning);
        m_tabela = {};
    }
    preencheGrade();
}

void TFormFechamentoParcelamento::preencheGrade()
{
    GridParcelas->setRowCount(int(m_tabela.linhas.size()));
    for (int i = 0; i < int(m_tabela.linhas.size()); ++i) {
        const TLinhaParcela &l = m_tabela.linhas[size_t(i)];
        auto *numero = new QTableWidgetItem(l.numero > 0 ? QString::number(l.numero) : QString());
        numero->setFlags(numero->flags() & ~Qt::ItemIsEditable);
        GridParcelas->setItem(i, ColNumero, numero);
        auto *valor = new QTableWidgetItem(
            l.numero > 0 ? platform::FormatCurr(QStringLiteral(",0.00"), l.valor) : QString());
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridParcelas->setItem(i, ColValor, valor);
        GridParcelas->setItem(i, ColVencimento,
                              new QTableWidgetItem(l.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

namespace {

// "ddmmyyyy" or a date with "/" (a missing year is this year's).
QDate leData(const QString &texto, const QDate &hoje)
{
    const QString t = texto.trimmed();
    if (!t.contains(QLatin1Char('/')))
        return QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    const QStringList partes = t.split(QLatin1Char('/'));
    if (partes.size() < 2)
        return {};
    const int ano = partes.size() > 2 && !partes[2].trimmed().isEmpty() ? partes[2].toInt() : hoje.year();
    return QDate(ano < 100 ? 2000 + ano : ano, partes[1].toInt(), partes[0].toInt());
}

} // namespace

void TFormFechamentoParcelamento::FimEdicao(int linha, int coluna, bool enter)
{
    if (m_confirmado || linha < 0 || linha >= int(m_tabela.linhas.size()) ||
        m_tabela.linhas[size_t(linha)].numero == 0)
        return;
    QTableWidgetItem *item = GridParcelas->item(linha, coluna);
    if (!item)
        return;
    TLinhaParcela &l = m_tabela.linhas[size_t(linha)];
    if (coluna == ColValor) {
        Currency valor;
        if (!platform::TryStrToCurr(item->text().remove(QLatin1Char('.')).trimmed(), &valor)) {
            shared::MostraMensagem(QStringLiteral("Valor inválido.\rInforme-o novamente."),
                                   MessageKind::Warning);
        } else if (!enter) {
            l.valor = valor;
        } else {
            EspalhaValor(m_tabela, linha, valor); // refused: the value before the edit comes back
        }
    } else if (coluna == ColVencimento) {
        const QDate data = leData(item->text(), hoje);
        if (!data.isValid()) {
            shared::MostraMensagem(QStringLiteral("Data inválida.\rInforme-a novamente."),
                                   MessageKind::Warning);
        } else {
            const TRegrasTabelaParcelas r = regras();
            if (enter && linha == 0 && r.vctoMesmoDia)
                RedataMesmoDia(m_tabela, data, r);
            else
                l.vencimento = data;
        }
    }
    const QSignalBlocker bloqueio(GridParcelas);
    preencheGrade();
}

// The values and dates as typed (thousands separators ignored); false after the message of a cell that
// does not read.
bool TFormFechamentoParcelamento::leGrade()
{
    for (int i = 0; i < int(m_tabela.linhas.size()); ++i) {
        TLinhaParcela &l = m_tabela.linhas[size_t(i)];
        if (l.numero == 0)
            continue;
        Currency valor;
        if (!platform::TryStrToCurr(
                GridParcelas->item(i, ColValor)->text().remove(QLatin1Char('.')).trimmed(), &valor))
            valor = Currency();
        l.valor = valor;
        l.vencimento = QDate::fromString(GridParcelas->item(i, ColVencimento)->text().trimmed(),
                                         QStringLiteral("dd/MM/yyyy"));
    }
    return true;
}

void TFormFechamentoParcelamento::btnOKClick()
{
    if (m_confirmado || m_tabela.linhas.empty())
        return;
    m_grade->confirmaEdicao(); // what is being typed counts, not spread
    leGrade();
    const TRegrasTabelaParcelas r = regras();
    const Currency total = m_tabela.totalComJuros;
    const int atual = ComboBoxParcelamento->currentIndex();
    const QString recusa1601 = RecusaRegistro1601(
        m_conexao, FormaPgtoSis,
        atual >= 0 && atual < int(m_planos.size()) ? m_planos[size_t(atual)].ID_PARCELA : 0);
    if (!recusa1601.isEmpty()) {
        shared::MostraMensagem(recusa1601, MessageKind::Warning);
        GridParcelas->setFocus();
        return;
    }
    const auto externas = [this] {
        bool falhou = false;
        const Currency e = PendenciasOutrasEmpresas(m_conexao, idCliente, relay, &falhou);
        if (falhou)
            shared::MostraMensagem(kLimiteExternoNaoConsultado, MessageKind::Information);
        return e;
    };
    const TLimiteParcelamento limite =
        VerificaLimiteParcelamento(m_conexao, idCliente, FormaPgtoSis, total, multiEmpresa, externas);
    if (limite.resultado == TLimiteParcelamento::Ultrapassado) {
        shared::MostraMensagem(limite.mensagem, MessageKind::Information);
        return;
    }
    if (limite.resultado == TLimiteParcelamento::AbreLimiteEmpresas) {
        // The confirmation is refused whatever the form's answer.
        std::unique_ptr<QWidget> janela(shared::CriaFormulario(QStringLiteral("TFormLimiteCredito"), this));
        auto *d = qobject_cast<QDialog *>(janela.get());
        if (!d) {
            shared::MostraMensagem(kLimiteEmpresasIndisponivel, MessageKind::Information);
            return;
        }
        d->setProperty("Tag", 1);
        d->setProperty("cValorNota", QVariant::fromValue(total));
        d->setProperty("sCNPJ_CPF", DocumentoCliente(m_conexao, idCliente));
        d->setProperty("iID_Cliente", idCliente);
        d->exec();
        return;
    }
    const QString recusa = ConfereTabelaParcelas(m_tabela, total, r);
    if (!recusa.isEmpty()) {
        shared::MostraMensagem(recusa, MessageKind::Information);
        GridParcelas->setFocus();
        return;
    }
    const shared::TPlanoParcelas &plano = m_planos[size_t(ComboBoxParcelamento->currentIndex())];
    ID_Parcela = plano.ID_PARCELA;
    ID_Portador = plano.ID_PORTADOR;
    ID_Conta_Banco = plano.ID_CONTA;
    cValorParcelar = total;
    if (FormaPgtoSis == QLatin1String("3")) // the box is hidden (unchecked) for the other forms
        shared::GravaParametro(m_conexao, QStringLiteral("NFCE_IMPRIME_PROMISSORIA"),
                               cbPromissoria->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                               QString());
    m_confirmado = true;
    accept();
}

// Enter on the plan goes on to the grid, and on the grid outside an edit to the next control: neither
// confirms (F3 and OK do).
bool TFormFechamentoParcelamento::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == ComboBoxParcelamento) {
                GridParcelas->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (watched == GridParcelas && !m_grade->editando()) {
                focusNextChild();
                return true;
            }
        }
    }
    return shared::TFormPadraoCFe::eventFilter(watched, event);
}

void TFormFechamentoParcelamento::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3) {
        btnOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tavil::pos::fechamento
