#include "backoffice/registrations/registry_lookups/ui/paid_data_view.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/routines/db/feature_use.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/desktop_helpers.h"

namespace tavil::backoffice {

namespace {

const char *const kPessoa[] = {
    "Nome",         "RG",   "Orgão Em.",  "UF Em.",       "Data Emissão", "Nome Mãe",
    "Nome Pai",     "Sexo", "Data Nasc",  "Escolaridade", "E-mails",      "Classe Faixa Renda",
    "Origem Renda", "Tipo", "Logradouro", "Número",       "Complemento",  "Bairro",
    "Cidade",       "UF",   "CEP",        "Telefone 1",   "Telefone 2",   "Telefone 3",
    "Participações"};
const char *const kEmpresa[] = {"RazaoSocial",
                                "Nome Fantasia",
                                "Data Abertura",
                                "Situação Cadastral",
                                "Data Sit. Cadastral",
                                "CNAE Principal",
                                "Descrição CNAE Principal",
                                "CNAE Secund.",
                                "Descrição CNAE Secundário",
                                "Natureza Jurídica",
                                "Descrição Natureza Jurídica",
                                "Capital Social",
                                "Tipo",
                                "Logradouro",
                                "Número",
                                "Complemento",
                                "Bairro",
                                "Cidade",
                                "UF",
                                "CEP",
                                "Telefone 1",
                                "Telefone 2",
                                "Telefone 3",
                                "E-mails",
                                "Sócio"};

template <size_t N>
QWidget *painel(QWidget *pai, const char *nome, const char *const (&rotulos)[N],
                QMap<QString, QLineEdit *> &campos)
{
    auto *p = new QWidget(pai);
    p->setObjectName(QLatin1String(nome));
    auto *g = new QGridLayout(p);
    int i = 0;
    for (const char *r : rotulos) {
        auto *e = new QLineEdit(p);
        e->setReadOnly(true);
        campos.insert(QString::fromUtf8(r), e);
        g->addWidget(new QLabel(QString::fromUtf8(r), p), i / 2, (i % 2) * 2);
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    return p;
}

} // namespace

TForm_VisualizarRetorno_CNPJ_CPF::TForm_VisualizarRetorno_CNPJ_CPF(platform::db::Connection &conexao,
                                                                   QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("Form_VisualizarRetorno_CNPJ_CPF"));
    setWindowTitle(QStringLiteral("Consulta CNPJ / CPF"));
    auto *v = new QVBoxLayout(this);
    lblDocumento = new QLabel(this);
    lblDocumento->setObjectName(QStringLiteral("lblDocumento"));
    lblSaldo = new QLabel(this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setTextFormat(Qt::PlainText);
    lblError->setCursor(Qt::PointingHandCursor);
    lblError->setVisible(false);
    auto *topo = new QHBoxLayout;
    topo->addWidget(lblDocumento);
    topo->addStretch();
    topo->addWidget(lblSaldo);
    v->addLayout(topo);
    v->addWidget(lblError);
    pnlCPF = painel(this, "pnlCPF", kPessoa, camposCPF);
    pnlCNPJ = painel(this, "pnlCNPJ", kEmpresa, camposCNPJ);
    v->addWidget(pnlCPF);
    v->addWidget(pnlCNPJ);
    btnUtilizar = new QPushButton(QStringLiteral("Utilizar"), this);
    btnUtilizar->setObjectName(QStringLiteral("btnUtilizar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnUtilizar);
    v->addLayout(botoes);
    connect(btnUtilizar, &QPushButton::clicked, this, &TForm_VisualizarRetorno_CNPJ_CPF::btnUtilizarClick);
    lblError->installEventFilter(this);
}

bool TForm_VisualizarRetorno_CNPJ_CPF::ConsultaDadosDocumento(const QString &sCNPJEmitente,
                                                              const QString &sDocumento)
{
    return ExibeRetorno(sDocumento, EnviaConsultaVerikon(sCNPJEmitente, sDocumento, servicos));
}

bool TForm_VisualizarRetorno_CNPJ_CPF::ExibeRetorno(const QString &sDocumento, const QString &resposta)
{
    m_retorno = LeRetornoVerikon(sDocumento, resposta);
    pnlCNPJ->setVisible(m_retorno.pessoaJuridica);
    pnlCPF->setVisible(!m_retorno.pessoaJuridica);
    resize(m_retorno.pessoaJuridica ? QSize(600, 457) : QSize(565, 457));
    btnUtilizar->setEnabled(m_retorno.utilizar);
    if (!m_retorno.mensagem.isEmpty())
        shared::MostraMensagem(m_retorno.mensagem, platform::MessageKind::Information);
    if (!m_retorno.exibir)
        return false;
    lblSaldo->setText(m_retorno.saldo);
    auto &campos = m_retorno.pessoaJuridica ? camposCNPJ : camposCPF;
    for (auto it = campos.begin(); it != campos.end(); ++it)
        it.value()->setText(m_retorno.campos.value(it.key()));
    lblError->setVisible(!m_retorno.erro.isEmpty());
    lblError->setText(m_retorno.erro);
    lblError->setToolTip(m_retorno.urlErro);
    return true;
}

void TForm_VisualizarRetorno_CNPJ_CPF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    shared::RegistraUsoRecurso(1, shared::trec134_Consulta_API_Selvon, 1);
}

bool TForm_VisualizarRetorno_CNPJ_CPF::eventFilter(QObject *objeto, QEvent *evento)
{
    // A click on the error text opens its page, checked as an address first.
    if (objeto == lblError && evento->type() == QEvent::MouseButtonRelease && !lblError->toolTip().isEmpty())
        shared::AbreURL(lblError->toolTip(), true);
    return QDialog::eventFilter(objeto, evento);
}

void TForm_VisualizarRetorno_CNPJ_CPF::btnUtilizarClick()
{
    if (Tag != 0) {
        const bool sim =
            confirmaSobrescrita
                ? confirmaSobrescrita()
                : shared::CaixaMensagem(QStringLiteral("Sobrescrever os dados atuais?"),
                                        QStringLiteral("Alteração de cadastro"),
                                        platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
        if (!sim) {
            reject();
            return;
        }
    }
    const TUsoVerikon uso = UtilizaDadosVerikon(m_conexao, m_retorno, sTipo, observacao);
    if (uso.idCidade > 0) {
        iID_Cidade = uso.idCidade;
        sUF = uso.uf;
    }
    if (AoUtilizar)
        AoUtilizar(uso);
    accept();
}

} // namespace tavil::backoffice
