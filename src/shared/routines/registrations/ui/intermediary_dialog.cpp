#include "shared/routines/registrations/ui/intermediary_dialog.h"

#include <memory>

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/intermediaries.h"
#include "shared/routines/registrations/ui/intermediary_registration.h"
#include "shared/routines/ui/form_connection.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::shared {

using platform::dataset::GridColumn;

QPushButton *BotoesOkCancelar(QDialog *d, QVBoxLayout *coluna)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), d);
    ok->setObjectName(QStringLiteral("btngravar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), d);
    cancelar->setObjectName(QStringLiteral("btncancelar"));
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
    linha->addWidget(ok);
    linha->addWidget(cancelar);
    coluna->addLayout(linha);
    return ok;
}

// --- the drop-down list -------------------------------------------------------------------------------

TListaSuspensaClientes::TListaSuspensaClientes(platform::dataset::ClientDataSet &lista, QWidget *parent)
    : DBGrid(parent), m_ds(new platform::dataset::DataSource(this))
{
    setObjectName(QStringLiteral("DBGridClientes"));
    m_ds->setDataSet(&lista);
    setDataSource(m_ds);
    setColumns({GridColumn{QStringLiteral("NOME"), QStringLiteral("Cliente"), 200}});
    hide();
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (aoEscolher)
            aoEscolher();
    });
    onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (aoEscolher)
                aoEscolher();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
        return false;
    };
}

TListaSuspensaClientes::~TListaSuspensaClientes()
{
    m_ds->setDataSet(nullptr);
}

void TListaSuspensaClientes::Posiciona(QWidget *campo, QWidget *ate, int folga)
{
    QWidget *pai = parentWidget();
    const QPoint topo = campo->mapTo(pai, QPoint(0, campo->height()));
    const int fundo = ate->mapTo(pai, QPoint(0, ate->height())).y();
    setGeometry(topo.x(), topo.y(), campo->width(), qMax(60, fundo - topo.y()));
    setColumns(
        {GridColumn{QStringLiteral("NOME"), QStringLiteral("Cliente"), qMax(40, campo->width() - folga)}});
}

// --- the intermediary dialog -----------------------------------------------------------------------------

TFormNFeIntermediador::TFormNFeIntermediador(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormNFeIntermediador"));
    setWindowTitle(QStringLiteral("Intermediador/Marketplace"));
    executaDialogo = [](QDialog &d) { return d.exec(); };
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(new QLabel(QStringLiteral("Indicador de Intermediador/Marketplace"), this));
    cbxInd_Intermed = new QComboBox(this);
    cbxInd_Intermed->setObjectName(QStringLiteral("cbxInd_Intermed"));
    cbxInd_Intermed->addItems(
        {QStringLiteral("0 - Operação sem intermediador (em site ou plataforma própria)"),
         QStringLiteral("1 - Operação em site ou plataforma de terceiros (intermediadores/marketplace)")});
    coluna->addWidget(cbxInd_Intermed);
    grpIntermediador = new QGroupBox(QStringLiteral("Intermediador/Marketplace"), this);
    auto *form = new QVBoxLayout(grpIntermediador);
    form->addWidget(new QLabel(QStringLiteral("Intermediador da Transação"), grpIntermediador));
    auto *linha = new QHBoxLayout;
    edtCliente = new QLineEdit(grpIntermediador);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    linha->addWidget(edtCliente, 1);
    btnCadastro = new QPushButton(QStringLiteral("Novo/Alterar cadastro"), grpIntermediador);
    btnCadastro->setObjectName(QStringLiteral("btnCadastro"));
    btnCadastro->setAutoDefault(false);
    linha->addWidget(btnCadastro);
    form->addLayout(linha);
    form->addWidget(new QLabel(
        QStringLiteral("Nome do usuário ou identificação do perfil do vendedor no site do intermediador"),
        grpIntermediador));
    edtUsuario = new QLineEdit(grpIntermediador);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setReadOnly(true);
    edtUsuario->setMaxLength(kTamanhoIdentUsuario);
    form->addWidget(edtUsuario);
    coluna->addWidget(grpIntermediador);
    btngravar = BotoesOkCancelar(this, coluna);
    DBGridClientes = new TListaSuspensaClientes(cdsIntermediador, this);
    DBGridClientes->aoEscolher = [this] { EscolheIntermediador(true); };
    edtCliente->installEventFilter(this);
    connect(btngravar, &QPushButton::clicked, this, &TFormNFeIntermediador::btngravarClick);
    connect(btnCadastro, &QPushButton::clicked, this, [this] { btnCadastroClick(); });
    RequerFormulario(btnCadastro, QStringLiteral("TFormCadIntermediador"));
    connect(cbxInd_Intermed, &QComboBox::currentIndexChanged, this, [this] { cbxInd_IntermedChange(); });
    connect(edtCliente, &QLineEdit::editingFinished, this, &TFormNFeIntermediador::edtClienteExit);
    resize(560, 250);
}

TFormNFeIntermediador::~TFormNFeIntermediador() = default;

bool TFormNFeIntermediador::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCliente && evento->type() == QEvent::FocusIn)
        m_textoPesquisado = edtCliente->text().trimmed();
    return QDialog::eventFilter(objeto, evento);
}

void TFormNFeIntermediador::FormShow()
{
    bool ok = false;
    const int indice = FInd_Intermed.trimmed().toInt(&ok);
    cbxInd_Intermed->setCurrentIndex(ok && indice == 1 ? 1 : 0);
    cbxInd_IntermedChange();
    if (FID_Intermed > 0) {
        CarregaIntermediador(m_conexao, cdsIntermediador, FID_Intermed);
        EscolheIntermediador(false);
    }
    cbxInd_Intermed->setFocus();
}

void TFormNFeIntermediador::cbxInd_IntermedChange()
{
    const bool terceiros = cbxInd_Intermed->currentIndex() == 1;
    grpIntermediador->setEnabled(terceiros);
    const QColor fundo = terceiros ? QColor(Qt::white) : palette().color(QPalette::Button);
    for (QLineEdit *e : {edtCliente, edtUsuario}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, fundo);
        e->setPalette(p);
    }
    if (!terceiros) {
        edtCliente->clear();
        edtUsuario->clear();
        m_textoPesquisado.clear();
        m_idIntermed = 0;
        m_cpfCnpj.clear();
        DBGridClientes->hide();
        if (cdsIntermediador.active())
            cdsIntermediador.close();
    }
}

void TFormNFeIntermediador::edtClienteExit()
{
    const QString texto = edtCliente->text().trimmed();
    if (texto.isEmpty() || texto == m_textoPesquisado)
        return;
    m_textoPesquisado = texto;
    m_idIntermed = 0;
    m_cpfCnpj.clear();
    edtUsuario->clear();
    DBGridClientes->hide();
    BuscaIntermediador(m_conexao, cdsIntermediador, texto);
    if (cdsIntermediador.recordCount() == 1) {
        EscolheIntermediador(false);
    } else if (cdsIntermediador.recordCount() > 1) {
        DBGridClientes->Posiciona(edtCliente, edtUsuario, 21);
        DBGridClientes->show();
        DBGridClientes->raise();
        DBGridClientes->setFocus();
    }
}

void TFormNFeIntermediador::EscolheIntermediador(bool peloUsuario)
{
    DBGridClientes->hide();
    if (!cdsIntermediador.active() || cdsIntermediador.isEmpty())
        return;
    edtCliente->setText(cdsIntermediador.fieldByName(QStringLiteral("NOME")).asString());
    edtUsuario->setText(cdsIntermediador.fieldByName(QStringLiteral("IDENT_USUARIO")).asString());
    m_idIntermed = cdsIntermediador.fieldByName(QStringLiteral("ID_INTERMED")).asInteger();
    m_cpfCnpj = cdsIntermediador.fieldByName(QStringLiteral("CPF_CNPJ")).asString();
    m_textoPesquisado = edtCliente->text().trimmed();
    if (peloUsuario)
        btngravar->setFocus();
}

void TFormNFeIntermediador::btnCadastroClick()
{
    int gravado = 0;
    {
        // the registration and the windows it opens work on this dialog's connection meanwhile
        DefineConexaoFormularios(this, &m_conexao);
        const std::unique_ptr<TFormNFeIntermediador, void (*)(TFormNFeIntermediador *)> restaura(
            this, [](TFormNFeIntermediador *d) { DefineConexaoFormularios(d, nullptr); });
        std::unique_ptr<QWidget> janela(CriaFormulario(QStringLiteral("TFormCadIntermediador"), this));
        auto *cadastro = qobject_cast<QDialog *>(janela.get());
        if (!cadastro)
            return;
        if (auto *f = qobject_cast<TFormCadIntermediador *>(cadastro))
            f->executaDialogo = executaDialogo;
        executaDialogo(*cadastro);
        gravado = janela->property("ID_INTERMED").toInt();
    }
    // the intermediary stored there (new or changed) becomes the chosen one
    if (gravado > 0) {
        cbxInd_Intermed->setCurrentIndex(1);
        cbxInd_IntermedChange();
        CarregaIntermediador(m_conexao, cdsIntermediador, gravado);
        EscolheIntermediador(true);
        if (m_idIntermed > 0)
            return;
    }
    edtCliente->setFocus();
}

void TFormNFeIntermediador::btngravarClick()
{
    edtClienteExit();
    if (cbxInd_Intermed->currentIndex() == 1) {
        // a drop-down left open chooses nothing
        if (!cdsIntermediador.active() || cdsIntermediador.isEmpty() || m_idIntermed <= 0) {
            MostraMensagem(QStringLiteral("Informe o Intermediador da Transação."),
                           platform::MessageKind::Information);
            edtCliente->setFocus();
            return;
        }
        const QString recusa = RecusaIntermediador(m_cpfCnpj);
        if (!recusa.isEmpty()) {
            MostraMensagem(recusa, platform::MessageKind::Warning);
            return;
        }
        FInd_Intermed = QStringLiteral("1");
        FID_Intermed = m_idIntermed;
    } else {
        FInd_Intermed = QStringLiteral("0");
        FID_Intermed = 0;
    }
    accept();
}

} // namespace tavil::shared
