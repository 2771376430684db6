#include "shared/routines/registrations/ui/intermediary_registration.h"

#include <memory>

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/references/referential_checks.h"
#include "shared/routines/registrations/intermediaries.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/control_helpers.h"
#include "shared/routines/ui/form_connection.h"
#include "shared/routines/ui/form_images.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::shared {

using platform::MessageKind;
using platform::dataset::DataSetState;
using platform::dataset::GridColumn;

// --- the registration -------------------------------------------------------------------------------------

TFormCadIntermediador::TFormCadIntermediador(QWidget *parent, platform::db::Connection *conexao)
    : TFormPadraoCadastroGrid(parent, conexao), m_conexao(ConexaoOuPrincipal(conexao))
{
    setObjectName(QStringLiteral("FormCadIntermediador"));
    setWindowTitle(QStringLiteral("Cadastro de Intermediador/Marketplace"));
    executaDialogo = [](QDialog &d) { return d.exec(); };
    cdsCadastro.addField(QStringLiteral("ID_CLIENTE"), platform::ftInteger);
    cdsCadastro.addField(QStringLiteral("IDENT_USUARIO"), platform::ftString, kTamanhoIdentUsuario);
    cdsCadastro.addField(QStringLiteral("NOME"), platform::ftString, 60);
    cdsCadastroDESCRICAO->setSize(60);

    // the record: the customer (with its drop-down and buttons) and the seller's identification
    LabelNome->hide();
    KvDBEditDescricao->hide();
    auto *ficha = static_cast<QVBoxLayout *>(PanelFicha->layout());
    lblCliente = new QLabel(kRotuloClienteIntermediador, PanelFicha);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblCliente->setWordWrap(true);
    edtCliente = new QLineEdit(PanelFicha);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setMaxLength(60);
    lblCliente->setBuddy(edtCliente);
    BitBtnNovoCliente = new QPushButton(QStringLiteral("Novo cadastro"), PanelFicha);
    BitBtnNovoCliente->setObjectName(QStringLiteral("BitBtnNovoCliente"));
    BitBtnNovoCliente->setAutoDefault(false);
    btnClienteAlterar = new QPushButton(QStringLiteral("Alterar cadastro"), PanelFicha);
    btnClienteAlterar->setObjectName(QStringLiteral("btnClienteAlterar"));
    btnClienteAlterar->setAutoDefault(false);
    auto *linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edtCliente, 1);
    linhaCliente->addWidget(BitBtnNovoCliente);
    linhaCliente->addWidget(btnClienteAlterar);
    lblUsuario = new QLabel(kRotuloUsuarioIntermediador, PanelFicha);
    lblUsuario->setObjectName(QStringLiteral("lblUsuario"));
    lblUsuario->setWordWrap(true);
    edtUsuario = new QLineEdit(PanelFicha);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(kTamanhoIdentUsuario);
    lblUsuario->setBuddy(edtUsuario);
    ficha->insertWidget(2, lblCliente);
    ficha->insertLayout(3, linhaCliente);
    ficha->insertWidget(4, lblUsuario);
    ficha->insertWidget(5, edtUsuario);
    DBGridClientes = new TListaSuspensaClientes(cdsClientes, PanelFicha);
    DBGridClientes->aoEscolher = [this] { EscolheCliente(); };

    DBGridCadastro->setColumns(
        {{QStringLiteral("NOME"), RotuloAte(kRotuloClienteIntermediador, QStringLiteral("(")), 280},
         {QStringLiteral("IDENT_USUARIO"),
          RotuloAte(kRotuloUsuarioIntermediador, QStringLiteral("do vendedor")), 250}});

    edtCliente->installEventFilter(this);
    connect(edtCliente, &QLineEdit::editingFinished, this, &TFormCadIntermediador::edtClienteExit);
    connect(BitBtnNovoCliente, &QPushButton::clicked, this, &TFormCadIntermediador::BitBtnNovoClienteClick);
    connect(btnClienteAlterar, &QPushButton::clicked, this, &TFormCadIntermediador::btnClienteAlterarClick);
    RequerFormulario(BitBtnNovoCliente, QStringLiteral("TFormCadClientes"));
    RequerFormulario(btnClienteAlterar, QStringLiteral("TFormCadClientes"));
    DefineHabilitado(btnClienteAlterar, false);
}

TFormCadIntermediador::~TFormCadIntermediador() = default;

void TFormCadIntermediador::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    stabela_principal = QStringLiteral("TB_INTERMED_MKTPLACE");
    scampo_chave = QStringLiteral("ID_INTERMED");
    FWidth = 640;
    FHeightVisualizacao = 260;
    FHeightEdicao = 420;
}

void TFormCadIntermediador::FormShow()
{
    TFormPadraoCadastroGrid::FormShow();
    CopiaGlifos({{btnClienteAlterar, QStringLiteral("BitBtnAlterar")},
                 {BitBtnNovoCliente, QStringLiteral("BitBtnIncluir")}});
    CarregaLista();
    HabilitaBotoesCadastro(!Editando());
}

void TFormCadIntermediador::CarregaLista()
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(SqlCadastroIntermediadores());
    cdsCadastro.open();
}

void TFormCadIntermediador::LimpaFicha()
{
    DBGridClientes->hide();
    DefineHabilitado(btnClienteAlterar, false);
    if (cdsClientes.active())
        cdsClientes.close();
    edtCliente->clear();
    edtUsuario->clear();
    sOldNomeCliente.clear();
    m_idCliente = 0;
    m_cpfCnpj.clear();
}

void TFormCadIntermediador::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    LimpaFicha();
    FocaControle(edtCliente);
}

void TFormCadIntermediador::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    LimpaFicha();
    const int idCliente = cdsCadastro.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    if (idCliente > 0) {
        CarregaClienteIntermediador(m_conexao, cdsClientes, idCliente);
        if (!cdsClientes.isEmpty()) {
            edtCliente->setText(cdsClientes.fieldByName(QStringLiteral("NOME")).asString());
            m_idCliente = idCliente;
            m_cpfCnpj = cdsClientes.fieldByName(QStringLiteral("CPF_CNPJ")).asString();
            DefineHabilitado(btnClienteAlterar, true);
        }
    }
    edtUsuario->setText(cdsCadastro.fieldByName(QStringLiteral("IDENT_USUARIO")).asString());
    sOldNomeCliente = edtCliente->text();
    FocaControle(edtCliente);
}

bool TFormCadIntermediador::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCliente && evento->type() == QEvent::FocusIn)
        sOldNomeCliente = edtCliente->text();
    return TFormPadraoCadastroGrid::eventFilter(objeto, evento);
}

void TFormCadIntermediador::edtClienteExit()
{
    const QString texto = edtCliente->text();
    if (!Editando() || texto.trimmed().isEmpty() || texto == sOldNomeCliente)
        return;
    if (cdsCadastro.state() != DataSetState::Edit && cdsCadastro.state() != DataSetState::Insert)
        return;
    BuscaClienteIntermediador();
}

void TFormCadIntermediador::BuscaClienteIntermediador()
{
    DBGridClientes->hide();
    DefineHabilitado(btnClienteAlterar, false);
    if (cdsClientes.active())
        cdsClientes.close();
    m_idCliente = 0;
    m_cpfCnpj.clear();
    sOldNomeCliente = edtCliente->text();
    shared::BuscaClienteIntermediador(m_conexao, cdsClientes, edtCliente->text());
    if (cdsClientes.isEmpty()) {
        cdsCadastro.fieldByName(QStringLiteral("NOME")).setAsString(QString());
        return;
    }
    if (cdsClientes.recordCount() == 1) {
        EscolheCliente();
        return;
    }
    DBGridClientes->Posiciona(edtCliente, edtUsuario, 0);
    DBGridClientes->show();
    DBGridClientes->raise();
    DBGridClientes->setFocus();
}

void TFormCadIntermediador::EscolheCliente()
{
    if (!cdsClientes.active() || cdsClientes.isEmpty())
        return;
    const QString nome = cdsClientes.fieldByName(QStringLiteral("NOME")).asString();
    m_idCliente = cdsClientes.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger();
    m_cpfCnpj = cdsClientes.fieldByName(QStringLiteral("CPF_CNPJ")).asString();
    edtCliente->setText(nome);
    sOldNomeCliente = nome;
    if (cdsCadastro.state() == DataSetState::Edit || cdsCadastro.state() == DataSetState::Insert) {
        cdsCadastro.fieldByName(QStringLiteral("NOME")).setAsString(nome);
        cdsCadastroDESCRICAO->setAsString(nome);
        cdsCadastro.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(m_idCliente);
    }
    DefineHabilitado(btnClienteAlterar, true);
    DBGridClientes->hide();
    FocaControle(edtUsuario);
}

int TFormCadIntermediador::ClienteEscolhido() const
{
    // a customer of a drop-down left open is not chosen
    if (edtCliente->text().trimmed().isEmpty() || !cdsClientes.active() || cdsClientes.isEmpty())
        return 0;
    return m_idCliente;
}

void TFormCadIntermediador::BitBtnOKFichaClick()
{
    const bool inserindo = cdsCadastro.state() == DataSetState::Insert;
    TRegistroIntermediador r;
    r.idIntermed = inserindo ? 0 : int(cdsCadastroCODIGO->asInteger());
    r.idCliente = ClienteEscolhido();
    r.textoCliente = edtCliente->text();
    r.cpfCnpj = m_cpfCnpj;
    r.identUsuario = edtUsuario->text();
    if (const TRecusaIntermediador recusa = ValidaRegistroIntermediador(m_conexao, r)) {
        MostraMensagem(recusa.mensagem, recusa.aviso ? MessageKind::Warning : MessageKind::Information);
        if (recusa.controle == edtCliente->objectName())
            FocaControle(edtCliente);
        else if (recusa.controle == edtUsuario->objectName())
            FocaControle(edtUsuario);
        return;
    }
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    const int id = Gravar_Intermediador(m_conexao, r.idIntermed, r.idCliente, r.identUsuario);
    idGravado = id;
    cdsCadastro.cancelUpdates();
    CarregaLista();
    cdsCadastro.locate(QStringLiteral("CODIGO"), id);
    HabilitaBotoesCadastro(true);
}

void TFormCadIntermediador::BitBtnExcluirClick()
{
    if (!cdsCadastro.isEmpty() &&
        TemLancamentos(QStringLiteral("TB_NFVENDA"), QStringLiteral("NF saída"),
                       QStringLiteral("ID_INTERMED"), QString::number(cdsCadastroCODIGO->asInteger()), true))
        return;
    TFormPadraoCadastroGrid::BitBtnExcluirClick();
}

int TFormCadIntermediador::abreCadastroCliente(int idCliente)
{
    std::unique_ptr<QWidget> janela(CriaFormulario(QStringLiteral("TFormCadClientes"), this));
    auto *d = qobject_cast<QDialog *>(janela.get());
    if (!d)
        return 0;
    janela->setProperty("Tag", idCliente);
    // one customer only: no walking to the previous or next one
    for (const char *nome : {"BitBtnAnterior", "BitBtnProximo"})
        if (auto *botao = janela->findChild<QPushButton *>(QLatin1String(nome)))
            botao->setEnabled(false);
    const int resultado = executaDialogo(*d);
    if (idCliente == 0 && resultado != 1)
        return 0;
    return janela->property("ID_CLIENTE").toInt();
}

void TFormCadIntermediador::BitBtnNovoClienteClick()
{
    if (PermissoesFuncionarioModulo(CodigoFuncionarioLogado, 1) != QLatin1String(kAcessoCompleto))
        return;
    const int id = abreCadastroCliente(0);
    if (id <= 0)
        return;
    // the customer just registered becomes the chosen one
    CarregaClienteIntermediador(m_conexao, cdsClientes, id);
    EscolheCliente();
}

void TFormCadIntermediador::btnClienteAlterarClick()
{
    if (PermissoesFuncionarioModulo(CodigoFuncionarioLogado, 1) != QLatin1String(kAcessoCompleto)) {
        MostraMensagem(QStringLiteral("Usuário sem permissão para acessar essa rotina."),
                       MessageKind::Information);
        return;
    }
    const int idCliente = ClienteEscolhido();
    if (idCliente <= 0)
        return;
    abreCadastroCliente(idCliente);
    // the registration as it now stands
    CarregaClienteIntermediador(m_conexao, cdsClientes, idCliente);
    if (cdsClientes.isEmpty()) { // no longer active
        edtCliente->clear();
        sOldNomeCliente.clear();
        m_idCliente = 0;
        DefineHabilitado(btnClienteAlterar, false);
        return;
    }
    EscolheCliente();
}

void InstalaCadastroIntermediador()
{
    RegistraFormulario(QStringLiteral("TFormCadIntermediador"), [](QWidget *dono) -> QWidget * {
        return new TFormCadIntermediador(dono, &ConexaoFormularios(dono));
    });
}

} // namespace tavil::shared
