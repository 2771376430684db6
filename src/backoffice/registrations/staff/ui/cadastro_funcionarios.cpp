/*
 * Edits one employee on four tabs, saves the record and can then open the user permissions. The
 * record m_dados carries the data: FormShow loads it, preencheControles and mostraFoto put it on
 * the controls, and coletaDados takes it back before Grava validates and writes it. Tag tells a
 * new employee (0) from a stored one (1) and decides the postal-code lookup, the status and the
 * result of the dialog. Several fields are checked as they are left and bring a message there;
 * what stops a save is decided in Grava.
 */
#include "backoffice/registrations/staff/ui/cadastro_funcionarios.h"

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "backoffice/registrations/staff/listas_funcionario.h"
#include "backoffice/registrations/staff/ui/cadastro_usuarios.h"
#include "platform/db/query.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/registrations/address_by_postal_code.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/image_resize.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/input_controls.h"
#include "shared/routines/ui/photo_frame.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

namespace {

const QStringList kUFs = shared::EstadosBrasileiros() + QStringList{QStringLiteral("EX")};
// The first entry is empty, so index 0 can serve as the fallback for a type that is not in the
// list.
const QStringList kTiposLogradouro = {"",        "RUA",   "AVENIDA", "TRAVESSA",
                                      "ALAMEDA", "PRAÇA", "RODOVIA", "ESTRADA"};

QLineEdit *edit(const char *nome, int tamanho, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

// A date that may be left empty (its first day shown as the blank mask): an empty one is left with one
// Tab, as there are no day, month and year to walk through.
class DataOpcional : public QDateEdit
{
public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override
    {
        if (date() == minimumDate())
            return QWidget::focusNextPrevChild(next);
        return QDateEdit::focusNextPrevChild(next);
    }
};

// QDateEdit cannot be empty, so its minimum, 1 January 1900, stands for no date and is drawn as
// the blank mask. That day itself can therefore not be recorded; dataDe and poeData translate both
// ways.
QDateEdit *dataEdit(const char *nome, QWidget *pai)
{
    auto *d = new DataOpcional(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral("  /  /    "));
    d->setDate(d->minimumDate());
    return d;
}

// Returns an invalid QDate for the blank mask: 01/01/1900 gives no date, 02/01/1900 is a real one.
QDate dataDe(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

// An invalid date is shown as the blank mask; handed to setDate directly it would be ignored and
// leave the former date standing.
void poeData(QDateEdit *d, const QDate &data)
{
    d->setDate(data.isValid() ? data : d->minimumDate());
}

QDoubleSpinBox *valorEdit(const char *nome, QWidget *pai)
{
    auto *v = new QDoubleSpinBox(pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setDecimals(2);
    v->setRange(0, 9999999.99);
    v->setGroupSeparatorShown(true);
    v->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return v;
}

// Fills a list behind an empty entry with id 0, which means no choice. The query runs inside the
// try through `le`, so a failed read leaves the empty entry alone and the form still opens.
void preencheCombo(QComboBox *combo, const std::function<QList<TOpcaoFuncionario>()> &le)
{
    combo->clear();
    combo->addItem(QString(), 0);
    try {
        for (const TOpcaoFuncionario &o : le())
            combo->addItem(o.descricao, o.id);
    } catch (const std::exception &) {
    }
}

// The commission percentage cell: a percentage of at most 100 with at most two decimals after the comma;
// Enter ends the typing and moves to the next row's percentage.
class PercentualComissaoDelegate : public QStyledItemDelegate
{
public:
    PercentualComissaoDelegate(QObject *pai, std::function<void(int)> aoEnter)
        : QStyledItemDelegate(pai), m_aoEnter(std::move(aoEnter))
    {
    }

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The validator takes 7,5 or 100,00 but not 100,5 or 7,555. The empty text passes too and
        // is read as 0 by coletaDados.
        if (auto *linha = qobject_cast<QLineEdit *>(editor))
            linha->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("100(,0{0,2})?|\\d{0,2}(,\\d{0,2})?")), linha));
        // Remembered because eventFilter is not told the row; createEditor is const, hence the
        // mutable member.
        m_linha = indice.row();
        return editor;
    }

protected:
    bool eventFilter(QObject *editor, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // The typing is written after this key (a queued call): the move waits its turn behind it.
                const int linha = m_linha;
                // The base class queues its commit first, so the lambda queued next finds the
                // value already in the cell. The row was copied before, as opening another editor
                // changes m_linha.
                QStyledItemDelegate::eventFilter(editor, evento);
                QMetaObject::invokeMethod(
                    this, [this, linha] { m_aoEnter(linha); }, Qt::QueuedConnection);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, evento);
    }

private:
    std::function<void(int)> m_aoEnter;
    mutable int m_linha = -1;
};

QString textoPercentual(platform::Currency percentual)
{
    return shared::FormataMoeda(false, percentual);
}

} // namespace

// Builds the four tabs and connects the fields. No employee is read yet, as iid_funcionario may
// still be set before the first show.
TFormCadFuncionarios::TFormCadFuncionarios(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadFuncionarios"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    resize(668, 551);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto *cadastro = new QWidget;
    EditNome = edit("EditNome", 45, cadastro);
    EditRegistro = edit("EditRegistro", 3, cadastro);
    EditCPF = edit("EditCPF", 14, cadastro);
    EditRG = edit("EditRG", 16, cadastro);
    EditPIS = edit("EditPIS", 14, cadastro);
    EditApelido = edit("EditApelido", 30, cadastro);
    EditCEP = edit("EditCEP", 9, cadastro);
    // The mask keeps its hyphen in text() even when nothing is typed, so the rest of the form
    // tests this field by its digits.
    EditCEP->setInputMask(QStringLiteral("99999-999;_"));
    ComboBoxTipo = new QComboBox(cadastro);
    ComboBoxTipo->setObjectName(QStringLiteral("ComboBoxTipo"));
    ComboBoxTipo->addItems(kTiposLogradouro);
    EditLogradouro = edit("EditLogradouro", 40, cadastro);
    EditNumero = edit("EditNumero", 5, cadastro);
    EditComplemento = edit("EditComplemento", 15, cadastro);
    EditBairro = edit("EditBairro", 35, cadastro);
    ComboBoxUF = new QComboBox(cadastro);
    ComboBoxUF->setObjectName(QStringLiteral("ComboBoxUF"));
    // Index 0 is the empty state, the one chosen for a state missing from the list.
    ComboBoxUF->addItem(QString());
    ComboBoxUF->addItems(kUFs);
    ComboBoxCidade = new QComboBox(cadastro);
    ComboBoxCidade->setObjectName(QStringLiteral("ComboBoxCidade"));
    EditDDD = edit("EditDDD", 2, cadastro);
    EditDDD->setValidator(nullptr);
    EditFone = edit("EditFone", 13, cadastro);
    EditCelular = edit("EditCelular", 13, cadastro);
    EditDDDEmpresarial = edit("EditDDDEmpresarial", 4, cadastro);
    EditFoneEmpresarial = edit("EditFoneEmpresarial", 12, cadastro);
    EditEmail = edit("EditEmail", 50, cadastro);
    EditRamal = edit("EditRamal", 4, cadastro);
    EditSalario = valorEdit("EditSalario", cadastro);
    EditExtra = valorEdit("EditExtra", cadastro);
    EditNascimento = dataEdit("EditNascimento", cadastro);
    EditAdmissao = dataEdit("EditAdmissao", cadastro);
    EditDemissao = dataEdit("EditDemissao", cadastro);
    ComboBoxSetor = new QComboBox(cadastro);
    ComboBoxSetor->setObjectName(QStringLiteral("ComboBoxSetor"));
    ComboBoxCargo = new QComboBox(cadastro);
    ComboBoxCargo->setObjectName(QStringLiteral("ComboBoxCargo"));
    CheckBoxAtivo = new QCheckBox(QStringLiteral("Ativo"), cadastro);
    CheckBoxAtivo->setObjectName(QStringLiteral("CheckBoxAtivo"));

    auto *esquerda = new QFormLayout;
    esquerda->addRow(QStringLiteral("Nome:"), EditNome);
    esquerda->addRow(QStringLiteral("Apelido:"), EditApelido);
    // Puts a small button next to a field. The button pointer is passed by reference, so the
    // member is set while the row is built; the connections further down rely on that.
    const auto aoLado = [cadastro](QLineEdit *edit, QToolButton *&botao, const char *nome, const char *dica) {
        botao = new QToolButton(cadastro);
        botao->setObjectName(QString::fromLatin1(nome));
        botao->setText(QStringLiteral("..."));
        botao->setToolTip(QString::fromUtf8(dica));
        botao->setFocusPolicy(Qt::NoFocus); // pressed with the mouse: Tab walks the fields as before
        auto *linha = new QHBoxLayout;
        linha->addWidget(edit, 1);
        linha->addWidget(botao);
        return linha;
    };
    esquerda->addRow(QStringLiteral("CPF:"), aoLado(EditCPF, SpeedButtonCPF, "SpeedButtonCPF",
                                                    "Consultar o CPF no site da Receita Federal"));
    esquerda->addRow(QStringLiteral("RG:"), EditRG);
    esquerda->addRow(QStringLiteral("PIS:"), EditPIS);
    esquerda->addRow(QStringLiteral("CEP:"), aoLado(EditCEP, SpeedButtonCEP, "SpeedButtonCEP",
                                                    "Procurar pelo CEP no site dos correios"));
    esquerda->addRow(QStringLiteral("Tipo:"), ComboBoxTipo);
    esquerda->addRow(QStringLiteral("Endereço:"), EditLogradouro);
    esquerda->addRow(QStringLiteral("Número:"), EditNumero);
    esquerda->addRow(QStringLiteral("Complemento:"), EditComplemento);
    esquerda->addRow(QStringLiteral("Bairro:"), EditBairro);
    esquerda->addRow(QStringLiteral("UF:"), ComboBoxUF);
    esquerda->addRow(QStringLiteral("Cidade:"), ComboBoxCidade);
    auto *direita = new QFormLayout;
    direita->addRow(QStringLiteral("Nº Registro:"), EditRegistro);
    direita->addRow(QStringLiteral("DDD:"), EditDDD);
    direita->addRow(QStringLiteral("Fone:"), EditFone);
    direita->addRow(QStringLiteral("Celular:"), EditCelular);
    auto *whats = new QHBoxLayout;
    whats->addWidget(EditDDDEmpresarial);
    whats->addWidget(EditFoneEmpresarial, 1);
    direita->addRow(QStringLiteral("WhatsApp:"), whats);
    direita->addRow(QStringLiteral("E-mail:"), aoLado(EditEmail, SpeedButtonEmail, "SpeedButtonEmail",
                                                      "Envia um e-mail para o funcionário"));
    direita->addRow(QStringLiteral("Ramal:"), EditRamal);
    direita->addRow(QStringLiteral("Salário:"), EditSalario);
    direita->addRow(QStringLiteral("Extra:"), EditExtra);
    direita->addRow(QStringLiteral("Nascimento:"), EditNascimento);
    direita->addRow(QStringLiteral("Admissão:"), EditAdmissao);
    direita->addRow(QStringLiteral("Demissão:"), EditDemissao);
    direita->addRow(QStringLiteral("Setor:"), ComboBoxSetor);
    direita->addRow(QStringLiteral("Cargo:"), ComboBoxCargo);
    direita->addRow(QString(), CheckBoxAtivo);
    auto *colunas = new QHBoxLayout(cadastro);
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    PageControl->addTab(cadastro, QStringLiteral("Cadastro"));

    auto *funcoes = new QWidget;
    CheckListBoxFuncoes = new QListWidget(funcoes);
    CheckListBoxFuncoes->setObjectName(QStringLiteral("CheckListBoxFuncoes"));
    DBGridComissoes = new QTableWidget(0, 2, funcoes);
    DBGridComissoes->setObjectName(QStringLiteral("DBGridComissoes"));
    DBGridComissoes->setHorizontalHeaderLabels({QStringLiteral("Comissão"), QStringLiteral("%")});
    DBGridComissoes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGridComissoes->verticalHeader()->hide();
    // Tab is not to walk the cells: eventFilter uses it to leave the grid.
    DBGridComissoes->setTabKeyNavigation(false);
    // The delegate handles Enter while a percentage is being typed, and the event filter below
    // handles it when no editor is open; both end in proximaComissao.
    DBGridComissoes->setItemDelegateForColumn(
        1, new PercentualComissaoDelegate(DBGridComissoes, [this](int linha) { proximaComissao(linha); }));
    DBGridComissoes->installEventFilter(this);
    auto *layoutFuncoes = new QHBoxLayout(funcoes);
    auto *grupoFuncoes = new QGroupBox(QStringLiteral("Funções"), funcoes);
    (new QVBoxLayout(grupoFuncoes))->addWidget(CheckListBoxFuncoes);
    auto *grupoComissoes = new QGroupBox(QStringLiteral("Comissões"), funcoes);
    (new QVBoxLayout(grupoComissoes))->addWidget(DBGridComissoes);
    layoutFuncoes->addWidget(grupoFuncoes);
    layoutFuncoes->addWidget(grupoComissoes);
    PageControl->addTab(funcoes, QStringLiteral("Funções e Comissões"));

    auto *foto = new QWidget;
    FrFoto1 = new shared::TFrFoto(foto);
    FrFoto1->setObjectName(QStringLiteral("FrFoto1"));
    FrFoto1->setFixedSize(200, 240);
    auto *layoutFoto = new QVBoxLayout(foto);
    layoutFoto->addWidget(FrFoto1, 0, Qt::AlignHCenter);
    layoutFoto->addStretch();
    PageControl->addTab(foto, QStringLiteral("Foto"));

    auto *obs = new QWidget;
    MemoObservacao = new QPlainTextEdit(obs);
    MemoObservacao->setObjectName(QStringLiteral("MemoObservacao"));
    GroupBoxSPC = new QGroupBox(QStringLiteral("Configurações SPC"), obs);
    GroupBoxSPC->setObjectName(QStringLiteral("GroupBoxSPC"));
    EditSPCUsuario = edit("EditSPCUsuario", 40, GroupBoxSPC);
    EditSPCSenha = edit("EditSPCSenha", 60, GroupBoxSPC);
    EditSPCSenha->setEchoMode(QLineEdit::Password);
    ListConsultasSPC = new QListWidget(GroupBoxSPC);
    ListConsultasSPC->setObjectName(QStringLiteral("ListConsultasSPC"));
    CheckBoxReconsulta =
        new QCheckBox(QStringLiteral("Permite reconsulta fora do período de carência."), GroupBoxSPC);
    CheckBoxReconsulta->setObjectName(QStringLiteral("CheckBoxReconsulta"));
    auto *layoutSpc = new QFormLayout(GroupBoxSPC);
    layoutSpc->addRow(QStringLiteral("Usuário:"), EditSPCUsuario);
    layoutSpc->addRow(QStringLiteral("Senha:"), EditSPCSenha);
    layoutSpc->addRow(QStringLiteral("Consultas:"), ListConsultasSPC);
    layoutSpc->addRow(QString(), CheckBoxReconsulta);
    auto *layoutObs = new QVBoxLayout(obs);
    layoutObs->addWidget(new QLabel(QStringLiteral("Observações:"), obs));
    layoutObs->addWidget(MemoObservacao, 1);
    layoutObs->addWidget(GroupBoxSPC);
    PageControl->addTab(obs, QStringLiteral("Observações"));

    BitBtnPermissoes = new QPushButton(QStringLiteral("Permissões"), this);
    BitBtnPermissoes->setObjectName(QStringLiteral("BitBtnPermissoes"));
    BitBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));
    BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    shared::TFormImagens imagens;
    BitBtnCancelar->setIcon(imagens.Glifo(QStringLiteral("Cancelar")));
    BitBtnOK->setIcon(imagens.Glifo(QStringLiteral("OK")));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtnPermissoes);
    botoes->addStretch();
    botoes->addWidget(BitBtnCancelar);
    botoes->addWidget(BitBtnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(botoes);

    // The group is hidden unless the parameter is S; coletaDados passes this state on in
    // spcVisivel.
    GroupBoxSPC->setVisible(shared::LeParametro(m_conexao, QStringLiteral("SPC_UTILIZA_CONSULTA_API")) ==
                            QLatin1String("S"));
    // Running the dialog through this member lets another action be put in place of the modal
    // exec.
    ExecutaPermissoes = [](TFormCadastroDeUsuarios &form) { return form.exec(); };

    connect(BitBtnOK, &QPushButton::clicked, this, &TFormCadFuncionarios::BitBtnOKClick);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtnPermissoes, &QPushButton::clicked, this, &TFormCadFuncionarios::BitBtnPermissoesClick);
    connect(EditCPF, &QLineEdit::editingFinished, this, &TFormCadFuncionarios::EditCPFExit);
    // A change of state, by the user or by code, reloads the cities and drops the chosen one; code
    // that wants a city kept must call filtraCidades with its id afterwards.
    connect(ComboBoxUF, &QComboBox::currentIndexChanged, this, [this] { filtraCidades(0); });
    connect(EditPIS, &QLineEdit::editingFinished, this, &TFormCadFuncionarios::EditPISExit);
    connect(EditCEP, &QLineEdit::editingFinished, this, &TFormCadFuncionarios::EditCEPExit);
    // QComboBox has no editingFinished signal, so leaving the state is caught as a FocusOut event.
    ComboBoxUF->installEventFilter(this);
    // The area code takes digits only; its second digit typed on the numeric keypad moves on.
    shared::InstalaFiltroTecla(EditDDD, [](const QLineEdit &, QChar &tecla) {
        if (tecla != shared::kTeclaBackspace && !tecla.isDigit())
            tecla = QChar();
    });
    EditDDD->installEventFilter(this);
    // A phone left filled is shown laid out.
    for (QLineEdit *fone : {EditFone, EditCelular})
        connect(fone, &QLineEdit::editingFinished, this, [fone] {
            // An empty field is left alone, so that the layout cannot put characters into it.
            if (!fone->text().trimmed().isEmpty())
                fone->setText(shared::FormataTelefoneExibicao(fone->text()));
        });
    shared::LimitaTamanhoTexto(MemoObservacao, 1000);
    connect(SpeedButtonCPF, &QToolButton::clicked, this, [this] {
        const QString digitos = shared::ApenasNumeros(EditCPF->text());
        // The digits go to the clipboard in any case, but the page opens only for the eleven
        // digits of a CPF.
        QGuiApplication::clipboard()->setText(digitos);
        if (digitos.size() == 11)
            shared::AbreURL(PaginaConsultaFederal(LeServicosConsulta().urlReceita, digitos), true);
    });
    connect(SpeedButtonCEP, &QToolButton::clicked, this, [] { shared::AbreURL(PaginaBuscaCEP(), false); });
    connect(SpeedButtonEmail, &QToolButton::clicked, this, [this] {
        const QString email = EditEmail->text().trimmed();
        if (email.isEmpty())
            return;
        // Qt does not support exceptions leaving a slot, so a failure to send ends here as a
        // message with its own text.
        try {
            shared::EnviaEmailEnderecos(m_conexao, -1, email);
        } catch (const std::exception &erro) {
            shared::MostraMensagem(QString::fromUtf8(erro.what()), shared::MessageKind::Information);
        }
    });
}

// On leaving the PIS, a valid number is rewritten in its laid-out form and a wrong one brings the
// focus back; an empty field is accepted.
void TFormCadFuncionarios::EditPISExit()
{
    const QString digitos = shared::ApenasNumeros(EditPIS->text());
    if (EditPIS->text().trimmed().isEmpty())
        return;
    if (shared::ValidaPIS(digitos)) {
        EditPIS->setText(shared::FormataDocumento(digitos, 1));
        return;
    }
    shared::MostraMensagem(QStringLiteral("Número do PIS inválido."), shared::MessageKind::Information);
    EditPIS->setFocus();
}

// Compares state and postal code once both are filled. It only tells of a mismatch and changes
// neither field.
void TFormCadFuncionarios::ComboBoxUFExit()
{
    const QString cep = shared::ApenasNumeros(EditCEP->text());
    const QString uf = ComboBoxUF->currentText();
    if (!cep.isEmpty() && !uf.isEmpty() && !shared::CepPertenceUF(cep, uf))
        shared::MostraMensagem(QStringLiteral("Estado errado para o CEP: ") + EditCEP->text(),
                               shared::MessageKind::Information);
}

// Completes the address from the postal code of a new employee. For a stored one (Tag 1) it does
// nothing, so that passing through the field cannot overwrite the saved address.
void TFormCadFuncionarios::EditCEPExit()
{
    const QString cep = shared::ApenasNumeros(EditCEP->text());
    if (Tag != 0 || cep.isEmpty())
        return;
    const QString uf = shared::UfDoCep(cep);
    if (uf.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("CEP inválido."), shared::MessageKind::Information);
        return;
    }
    // A changed state reloads the cities through its signal, so this comes before the city is
    // chosen at the end. A state that is not in the list falls back to the empty entry.
    ComboBoxUF->setCurrentIndex(qMax(0, ComboBoxUF->findText(uf)));
    ComboBoxUFExit();
    // The lookup starts from what the fields hold and works on this copy; when it returns false,
    // street, district and city are not written back.
    shared::TEnderecoPeloCEP endereco{ComboBoxTipo->currentText(), EditLogradouro->text(), EditBairro->text(),
                                      ComboBoxCidade->currentData().toString()};
    if (!shared::CompletaEnderecoPeloCEP(EditCEP->text(), endereco))
        return;
    // Compared without regard to case, so Rua finds RUA; a type outside the list leaves the
    // present choice.
    if (const int i = ComboBoxTipo->findText(endereco.tipo, Qt::MatchFixedString); i >= 0)
        ComboBoxTipo->setCurrentIndex(i);
    EditLogradouro->setText(endereco.logradouro);
    EditBairro->setText(endereco.bairro);
    // Reloads the list and selects the city; an empty id becomes 0 and leaves the city unselected.
    filtraCidades(endereco.idCidade.toInt());
}

// Enter in the commission grid goes to the percentage of the row (from the description) or of the next row;
// Tab leaves it for the registration number.
void TFormCadFuncionarios::proximaComissao(int linha)
{
    // With three rows counted from 0, Enter on the description of row 1 goes to the percentage of
    // row 1, on that percentage to row 2, and on the percentage of row 2 it stays there, as the
    // target is capped at the last row.
    const int destino = DBGridComissoes->currentColumn() == 0 ? linha : linha + 1;
    DBGridComissoes->setCurrentCell(std::min(destino, DBGridComissoes->rowCount() - 1), 1);
}

// Sees the events of the state list, the area code and the commission grid before they do. Only
// Enter and Tab in the grid are consumed; the other events still reach their control.
bool TFormCadFuncionarios::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ComboBoxUF && evento->type() == QEvent::FocusOut)
        ComboBoxUFExit();
    // Tested on release, when the digit is already in the text: the first keypad digit gives size
    // 1 and stays, the second gives 2 and moves on. Digits of the main keyboard lack the keypad
    // modifier and do not jump.
    if (objeto == EditDDD && evento->type() == QEvent::KeyRelease) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->modifiers() & Qt::KeypadModifier) && tecla->key() >= Qt::Key_0 &&
            tecla->key() <= Qt::Key_9 && EditDDD->text().size() == 2)
            focusNextChild();
    }
    if (objeto == DBGridComissoes && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (DBGridComissoes->currentRow() >= 0)
                proximaComissao(DBGridComissoes->currentRow());
            // Consumed even without a current row: passed on, Enter could reach QDialog and press
            // its default button.
            return true;
        }
        if (tecla == Qt::Key_Tab) {
            // The registration number is on the first tab, which has to be in front before the
            // field can be used.
            PageControl->setCurrentIndex(0);
            EditRegistro->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Enter moves to the next control (not from a button, a text area or a grid); Up and Down move between
// the edit boxes; F1 opens the help.
void TFormCadFuncionarios::keyPressEvent(QKeyEvent *event)
{
    QWidget *foco = focusWidget();
    const int tecla = event->key();
    if (tecla == Qt::Key_F1) {
        shared::AbreAjuda(QStringLiteral("cadastros.htm"));
        return;
    }
    // The exceptions need Enter themselves: a button is pressed by it, the memo starts a new line,
    // and lists and grids have their own handling.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && foco && !qobject_cast<QPushButton *>(foco) &&
        !qobject_cast<QPlainTextEdit *>(foco) && !qobject_cast<QAbstractItemView *>(foco)) {
        focusNextChild();
        return;
    }
    // Date and amount boxes are not QLineEdit, so Up and Down still step their values.
    if ((tecla == Qt::Key_Up || tecla == Qt::Key_Down) && qobject_cast<QLineEdit *>(foco)) {
        tecla == Qt::Key_Up ? focusPreviousChild() : focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormCadFuncionarios::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading only once keeps typed data when the form is hidden and shown again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Reloads the cities of the chosen state and selects `manter` if it is given and listed. An empty
// state or a failed query leaves the list empty, and coletaDados then records city 0.
void TFormCadFuncionarios::filtraCidades(int manter)
{
    const QString uf = ComboBoxUF->currentText();
    ComboBoxCidade->clear();
    if (uf.isEmpty())
        return;
    try {
        for (const TOpcaoFuncionario &c : TListasFuncionario(m_conexao).Cidades(uf))
            ComboBoxCidade->addItem(c.descricao, c.id);
    } catch (const std::exception &) {
    }
    // Qt selects the first item added to an empty list; -1 removes that, so that no city is
    // recorded by accident. findData also gives -1 for a city of another state.
    ComboBoxCidade->setCurrentIndex(manter > 0 ? ComboBoxCidade->findData(manter) : -1);
}

// Loads the lists and the record, then fills the controls. The order matters: the role items must
// exist before preencheControles marks them, and the record must be loaded before the SPC items
// are checked.
void TFormCadFuncionarios::FormShow()
{
    // Openers of the form registry hand the employee in the property "iid_funcionario".
    if (property("iid_funcionario").isValid())
        iid_funcionario = property("iid_funcionario").toInt();
    const TListasFuncionario listas(m_conexao);
    preencheCombo(ComboBoxSetor, [&] { return listas.Setores(); });
    preencheCombo(ComboBoxCargo, [&] { return listas.Cargos(); });
    CheckListBoxFuncoes->clear();
    try {
        for (const TOpcaoFuncionario &papel : listas.Papeis()) {
            auto *item = new QListWidgetItem(papel.descricao, CheckListBoxFuncoes);
            item->setData(Qt::UserRole, papel.id);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
        m_dados = CarregaFuncionario(m_conexao, iid_funcionario);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível ler o funcionário."),
                               shared::MessageKind::Error);
    }
    // From here on Tag is what the other methods ask; Grava sets it to 1 once a new employee is
    // stored.
    Tag = iid_funcionario != 0 ? 1 : 0;
    // A new employee starts with the city and state of the store. For a stored one the state is
    // looked up from the city id, because the city list can only be loaded by state.
    if (Tag == 0) {
        try {
            if (const std::optional<TCidadeLoja> loja = listas.CidadeLoja()) {
                m_dados.idCidade = loja->idCidade;
                m_dados.uf = loja->uf;
            }
        } catch (const std::exception &) {
        }
    } else if (m_dados.idCidade > 0) {
        try {
            m_dados.uf = listas.UFDaCidade(m_dados.idCidade);
        } catch (const std::exception &) {
        }
    }
    ListConsultasSPC->clear();
    try {
        // These items are made after the record was read and get their checks at once, unlike the
        // roles, which preencheControles marks.
        for (const TOpcaoFuncionario &consulta : listas.ConsultasSPC(Tag == 1)) {
            auto *item = new QListWidgetItem(consulta.descricao, ListConsultasSPC);
            item->setData(Qt::UserRole, consulta.id);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(m_dados.consultasSpc.contains(consulta.id) ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const std::exception &) {
    }
    preencheControles();
    // A new employee is saved as active whatever the box shows, so it is open only for a stored
    // one.
    CheckBoxAtivo->setEnabled(Tag == 1);
    EditNome->setFocus();
    // Cancelar is not among the controls handed over, so the form can still be closed when the
    // rest is blocked.
    shared::BloqueiaControlesSomenteConsulta({PageControl, BitBtnPermissoes, BitBtnOK}, kModuloFuncionarios,
                                             shared::CodigoFuncionarioLogado);
}

void TFormCadFuncionarios::preencheControles()
{
    const DadosFuncionario &d = m_dados;
    EditNome->setText(d.nome);
    EditCPF->setText(d.cpf);
    EditRG->setText(d.rg);
    EditRegistro->setText(d.nRegistro);
    EditCEP->setText(d.cep);
    // findText gives -1 for a text that is not listed; qMax turns that into the empty entry at 0.
    ComboBoxTipo->setCurrentIndex(qMax(0, ComboBoxTipo->findText(d.endTipo)));
    EditLogradouro->setText(d.endLogradouro);
    EditNumero->setText(d.endNumero);
    EditComplemento->setText(d.endComplemento);
    EditBairro->setText(d.endBairro);
    ComboBoxUF->setCurrentIndex(qMax(0, ComboBoxUF->findText(d.uf)));
    // Needed although the line above may have reloaded the list by its signal: that reload selects
    // no city, and there is none at all when the index did not change.
    filtraCidades(d.idCidade);
    EditDDD->setText(d.ddd);
    EditFone->setText(d.fone);
    EditCelular->setText(d.celular);
    EditDDDEmpresarial->setText(d.dddEmpresarial);
    EditFoneEmpresarial->setText(d.foneEmpresarial);
    EditEmail->setText(d.email);
    EditRamal->setText(d.ramal);
    EditSalario->setValue(d.salario.toDouble());
    EditExtra->setValue(d.extra.toDouble());
    poeData(EditNascimento, d.dataNascimento);
    poeData(EditAdmissao, d.dataAdmissao);
    poeData(EditDemissao, d.dataDemissao);
    ComboBoxSetor->setCurrentIndex(qMax(0, ComboBoxSetor->findData(d.idSetor)));
    ComboBoxCargo->setCurrentIndex(qMax(0, ComboBoxCargo->findData(d.idCargo)));
    // Any status but I, an empty one included, shows as active.
    CheckBoxAtivo->setChecked(d.status != QLatin1String("I"));
    EditPIS->setText(d.pis);
    EditApelido->setText(d.apelido);
    MemoObservacao->setPlainText(d.observacao);
    EditSPCUsuario->setText(d.spcUsuario);
    EditSPCSenha->setText(d.spcSenha);
    CheckBoxReconsulta->setChecked(d.spcPermiteReconsulta);
    for (int i = 0; i < CheckListBoxFuncoes->count(); ++i) {
        QListWidgetItem *item = CheckListBoxFuncoes->item(i);
        item->setCheckState(d.papeis.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
    // Grid row i belongs to d.comissoes[i]; coletaDados reads the percentages back by the same
    // index, so the rows must not be sorted or removed.
    DBGridComissoes->setRowCount(int(d.comissoes.size()));
    for (int i = 0; i < d.comissoes.size(); ++i) {
        auto *descricao = new QTableWidgetItem(d.comissoes[i].descricao);
        // Without ItemIsEditable the description is read-only; the percentage cell keeps the
        // default flags and can be edited.
        descricao->setFlags(Qt::ItemIsEnabled);
        DBGridComissoes->setItem(i, 0, descricao);
        auto *percentual = new QTableWidgetItem(textoPercentual(d.comissoes[i].percentual));
        percentual->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGridComissoes->setItem(i, 1, percentual);
    }
    mostraFoto();
}

void TFormCadFuncionarios::mostraFoto()
{
    FrFoto1->icodigo = m_dados.idFuncionario;
    // Photos written by earlier versions of this form may be PNG: they are shown as the JPEG they become
    // at the next save.
    QByteArray foto = m_dados.foto;
    // Decoding as JPEG tells whether the bytes are already in that form. Others are decoded by
    // their content and converted; bytes that cannot be read as an image end as an empty photo.
    if (!foto.isEmpty() && QImage::fromData(foto, "JPEG").isNull()) {
        const QImage imagem = QImage::fromData(foto);
        foto = imagem.isNull() ? QByteArray() : shared::ImagemJpegReduzida(imagem, 0);
    }
    FrFoto1->Carregafoto(foto);
}

// Takes the controls back into m_dados. It overwrites the loaded record instead of building a new
// one, so what has no control here, such as the employee id, stays as loaded.
void TFormCadFuncionarios::coletaDados()
{
    DadosFuncionario &d = m_dados;
    d.foto = FrFoto1->foto();
    d.nome = EditNome->text();
    d.cpf = EditCPF->text();
    d.rg = EditRG->text();
    d.nRegistro = EditRegistro->text();
    // An untouched field still reads as the hyphen of its mask, which must not be stored as a
    // postal code.
    d.cep = shared::ApenasNumeros(EditCEP->text()).isEmpty() ? QString() : EditCEP->text();
    d.endTipo = ComboBoxTipo->currentText();
    d.endLogradouro = EditLogradouro->text();
    d.endNumero = EditNumero->text();
    d.endComplemento = EditComplemento->text();
    d.endBairro = EditBairro->text();
    d.uf = ComboBoxUF->currentText();
    d.idCidade = ComboBoxCidade->currentIndex() >= 0 ? ComboBoxCidade->currentData().toInt() : 0;
    d.ddd = EditDDD->text();
    d.fone = EditFone->text();
    d.celular = EditCelular->text();
    d.dddEmpresarial = EditDDDEmpresarial->text();
    d.foneEmpresarial = EditFoneEmpresarial->text();
    d.email = EditEmail->text();
    d.ramal = EditRamal->text();
    d.salario = platform::Currency::fromDouble(EditSalario->value());
    d.extra = platform::Currency::fromDouble(EditExtra->value());
    d.dataNascimento = dataDe(EditNascimento);
    d.dataAdmissao = dataDe(EditAdmissao);
    d.dataDemissao = dataDe(EditDemissao);
    d.idSetor = ComboBoxSetor->currentData().toInt();
    d.idCargo = ComboBoxCargo->currentData().toInt();
    d.status = Tag == 0 || CheckBoxAtivo->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    d.pis = EditPIS->text();
    d.apelido = EditApelido->text();
    d.observacao = MemoObservacao->toPlainText();
    // isHidden tells only whether the group itself was hidden; isVisible would also be false while
    // another tab is in front.
    d.spcVisivel = !GroupBoxSPC->isHidden();
    d.spcUsuario = EditSPCUsuario->text();
    d.spcSenha = EditSPCSenha->text();
    d.spcPermiteReconsulta = CheckBoxReconsulta->isChecked();
    // This list and the roles below are emptied first, as coletaDados runs again at each try to
    // save and would add the ids twice.
    d.consultasSpc.clear();
    for (int i = 0; i < ListConsultasSPC->count(); ++i)
        if (ListConsultasSPC->item(i)->checkState() == Qt::Checked)
            d.consultasSpc.append(ListConsultasSPC->item(i)->data(Qt::UserRole).toInt());
    d.papeis.clear();
    for (int i = 0; i < CheckListBoxFuncoes->count(); ++i)
        if (CheckListBoxFuncoes->item(i)->checkState() == Qt::Checked)
            d.papeis.append(CheckListBoxFuncoes->item(i)->data(Qt::UserRole).toInt());
    for (int i = 0; i < d.comissoes.size() && i < DBGridComissoes->rowCount(); ++i) {
        const double valor =
            DBGridComissoes->item(i, 1)->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        // Keeps the percentage between 0 and 100 even if a text got past the validator.
        d.comissoes[i].percentual = platform::Currency::fromDouble(qBound(0.0, valor, 100.0));
    }
}

// Brings the focus to the field named by the validation; a name not listed here leads to the
// employee's name. The five fields are on the first tab, which is why that tab is opened before
// the focus is set.
void TFormCadFuncionarios::focaCampo(const QString &campo)
{
    QWidget *alvo = campo == QLatin1String("CPF")     ? static_cast<QWidget *>(EditCPF)
                    : campo == QLatin1String("UF")    ? static_cast<QWidget *>(ComboBoxUF)
                    : campo == QLatin1String("CEP")   ? static_cast<QWidget *>(EditCEP)
                    : campo == QLatin1String("EMAIL") ? static_cast<QWidget *>(EditEmail)
                                                      : static_cast<QWidget *>(EditNome);
    PageControl->setCurrentIndex(0);
    alvo->setFocus();
}

// An empty CPF is accepted. A valid one is rewritten laid out before the search for duplicates,
// since the search is made with that text.
void TFormCadFuncionarios::EditCPFExit()
{
    const QString texto = EditCPF->text().trimmed();
    if (texto.isEmpty())
        return;
    const QString digitos = shared::ApenasNumeros(texto);
    // The length is tested separately, so that a 14-digit CNPJ is refused even where ValidaCnpjCpf
    // accepts it.
    if (digitos.size() != 11 || !shared::ValidaCnpjCpf(digitos)) {
        shared::MostraMensagem(QStringLiteral("CPF inválido."), shared::MessageKind::Information);
        return;
    }
    EditCPF->setText(CpfFormatado(digitos));
    shared::VerificaDuplicidade(&m_conexao, QStringLiteral("TB_FUNCIONARIO"), QStringLiteral("CPF"),
                                EditCPF->text(),
                                QStringLiteral("Este CPF já foi cadastrado para outro funcionario"),
                                QStringLiteral("ID_FUNCIONARIO"), m_dados.idFuncionario, true);
}

// Returns true only after the record is stored; the ways out before that leave the form open with
// its input. `viaPermissoes` keeps it open after the save too, as the permissions dialog is opened
// on top of it.
bool TFormCadFuncionarios::Grava(bool viaPermissoes)
{
    coletaDados();
    const FalhaFuncionario falha = ValidaFuncionario(m_conexao, m_dados);
    if (!falha.vazio()) {
        shared::MostraMensagem(falha.mensagem, falha.campo == QLatin1String("CEP")
                                                   ? shared::MessageKind::Warning
                                                   : shared::MessageKind::Information);
        focaCampo(falha.campo);
        return false;
    }
    bool limpaSenha = false;
    try {
        // Asked before the write, since the answer can still stop the save; a check that fails
        // counts as a failed save.
        limpaSenha = RenomeLimpaSenha(m_conexao, m_dados);
    } catch (const std::exception &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               shared::MessageKind::Error);
        return false;
    }
    if (limpaSenha) {
        // The stored password depends on the name: a rename clears it, and only the supervisor may allow
        // that.
        if (shared::CaixaMensagem(QStringLiteral("A senha desse funcionário será removida, sendo necessário "
                                                 "recadastrá-la posteriormente.\r\rDeseja continuar?"),
                                  QStringLiteral("Alteração de nome detectada"),
                                  platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
            return false;
        // The supervisor is asked only after the Yes; refusing either one returns before the
        // write, so the stored name and password remain.
        if (!shared::SolicitaSenhaSupervisor(QStringLiteral("SUPERVISOR"), true, true))
            return false;
    }
    if (GravaFuncionario(m_conexao, m_dados, limpaSenha) == 0) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               shared::MessageKind::Error);
        return false;
    }
    iid_funcionario = m_dados.idFuncionario;
    EditCPF->setText(m_dados.cpf);
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), shared::MessageKind::Information);
    // Read before Tag becomes 1: the dialog ends with Accepted for a newly stored employee and
    // with Rejected for a changed one.
    const bool novo = Tag == 0;
    Tag = 1;
    if (!viaPermissoes)
        done(novo ? QDialog::Accepted : QDialog::Rejected);
    return true;
}

void TFormCadFuncionarios::BitBtnOKClick()
{
    Grava(false);
}

void TFormCadFuncionarios::BitBtnPermissoesClick()
{
    // The role is looked for in the check boxes as they stand now, not in the stored record; the
    // save below then takes it along before the permissions are opened.
    bool usuario = false;
    for (int i = 0; i < CheckListBoxFuncoes->count(); ++i)
        if (CheckListBoxFuncoes->item(i)->data(Qt::UserRole).toInt() == kPapelUsuario &&
            CheckListBoxFuncoes->item(i)->checkState() == Qt::Checked)
            usuario = true;
    if (!usuario) {
        shared::MostraMensagem(QStringLiteral("Funcionário não possui a função \"Usuário\"."),
                               shared::MessageKind::Information);
        return;
    }
    // The users dialog is given the id of a stored employee: without this save a new one would
    // have none to hand over.
    if (!Grava(true))
        return;
    TFormCadastroDeUsuarios usuarios(m_conexao, this);
    usuarios.Tag = m_dados.idFuncionario;
    ExecutaPermissoes(usuarios);
}

} // namespace tavil::backoffice
