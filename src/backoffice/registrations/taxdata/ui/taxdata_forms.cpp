#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"

#include <thread>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "backoffice/registrations/taxdata/ibpt_update.h"
#include "backoffice/registrations/taxdata/imendes_sanitation.h"
#include "backoffice/registrations/taxdata/imendes_simulator.h"
#include "backoffice/registrations/taxdata/imendes_writers.h"
#include "backoffice/registrations/taxdata/ui/taxdata_reports.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_codes.h"
#include "shared/routines/taxes/tax_prompts.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

QPushButton *Botao(const QString &texto, const char *nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QCheckBox *Caixa(const QString &texto, const char *nome, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QString Sim(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

QString Build()
{
    return shared::VersaoBuildAtual();
}

} // namespace

void ExecutaForaDaInterface(const std::function<void()> &trabalho)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        trabalho();
        return;
    }
    // The wait popup of the tax routines belongs to the interface thread.
    auto anterior = std::make_shared<shared::AguardeTributos>();
    *anterior = shared::setAguardeTributos([anterior, app](bool mostra, const QString &mensagem) {
        if (QThread::currentThread() == app->thread()) {
            if (*anterior)
                (*anterior)(mostra, mensagem);
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [anterior, mostra, mensagem] {
                if (*anterior)
                    (*anterior)(mostra, mensagem);
            },
            Qt::QueuedConnection);
    });
    QEventLoop laco;
    std::thread t([&] {
        try {
            trabalho();
        } catch (...) {
        }
        QMetaObject::invokeMethod(&laco, "quit", Qt::QueuedConnection);
    });
    laco.exec();
    t.join();
    QCoreApplication::processEvents();
    shared::setAguardeTributos(*anterior);
}

// --- Chooser and selection ------------------------------------------------------------------------------

TFormIMendesPesquisa::TFormIMendesPesquisa(const std::vector<TProdutoIMendes> &candidatos, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormIMendesPesquisa"));
    setWindowTitle(QStringLiteral("Selecione o produto correspondente"));
    auto *l = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(int(candidatos.size()), 2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Cód. iMendes"), QStringLiteral("Descrição")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    for (size_t i = 0; i < candidatos.size(); ++i) {
        DBGrid1->setItem(int(i), 0, new QTableWidgetItem(candidatos[i].codigo));
        DBGrid1->setItem(int(i), 1, new QTableWidgetItem(candidatos[i].descricao));
    }
    if (!candidatos.empty())
        DBGrid1->selectRow(0);
    btnOk = Botao(QStringLiteral("OK"), "btnOk", this);
    l->addWidget(DBGrid1);
    l->addWidget(btnOk, 0, Qt::AlignRight);
    connect(btnOk, &QPushButton::clicked, this, &TFormIMendesPesquisa::Escolhe);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormIMendesPesquisa::Escolhe);
    resize(560, 320);
}

void TFormIMendesPesquisa::Escolhe()
{
    const int linha = DBGrid1->currentRow();
    if (linha >= 0 && DBGrid1->item(linha, 0))
        iCodSelecionado = DBGrid1->item(linha, 0)->text().toLongLong();
    accept();
}

TFormIMendesSaneamento::TFormIMendesSaneamento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormIMendesSaneamento"));
    setWindowTitle(QStringLiteral("Saneamento da Base"));
    auto *l = new QVBoxLayout(this);
    chbxTodos = Caixa(QStringLiteral("Todos os produtos da base de dados"), "chbxTodos", this);
    chbxTodos->setToolTip(
        QStringLiteral("Recomendado que o primeiro saneamento seja efetuado em toda a base de dados"));
    chbxNaoConsultado =
        Caixa(QStringLiteral("Produtos com status Não consultado"), "chbxNaoConsultado", this);
    chbxAlterado = Caixa(QStringLiteral("Produtos com status Alterado pelo usuário"), "chbxAlterado", this);
    chbxPendente = Caixa(QStringLiteral("Produtos com status Pendente"), "chbxPendente", this);
    for (QCheckBox *c : {chbxTodos, chbxNaoConsultado, chbxAlterado, chbxPendente}) {
        l->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { atualiza(); });
    }
    chbxTodos->setChecked(true);
    btnOk = Botao(QStringLiteral("OK"), "btnOk", this);
    l->addWidget(btnOk, 0, Qt::AlignRight);
    connect(btnOk, &QPushButton::clicked, this, &TFormIMendesSaneamento::btnOkClick);
    atualiza();
}

void TFormIMendesSaneamento::atualiza()
{
    const bool algum =
        chbxNaoConsultado->isChecked() || chbxAlterado->isChecked() || chbxPendente->isChecked();
    if (chbxTodos->isChecked()) {
        for (QCheckBox *c : {chbxNaoConsultado, chbxAlterado, chbxPendente}) {
            const QSignalBlocker b(c);
            c->setChecked(false);
            c->setEnabled(false);
        }
    } else {
        for (QCheckBox *c : {chbxNaoConsultado, chbxAlterado, chbxPendente})
            c->setEnabled(true);
    }
    chbxTodos->setEnabled(!algum);
}

void TFormIMendesSaneamento::btnOkClick()
{
    if (!chbxTodos->isChecked() && !chbxNaoConsultado->isChecked() && !chbxAlterado->isChecked() &&
        !chbxPendente->isChecked()) {
        shared::MostraMensagem(QStringLiteral("Selecione alguma opção para efetuar o saneamento."),
                               platform::MessageKind::Warning);
        chbxTodos->setFocus();
        return;
    }
    if (chbxTodos->isChecked()) {
        sFiltroSaneamento = QStringLiteral("Total");
    } else {
        sFiltroSaneamento = chbxPendente->isChecked() ? QStringLiteral("Pendentes") : QString();
        if (chbxAlterado->isChecked())
            sFiltroSaneamento += QStringLiteral("|Alterados pelo Usuário");
        if (chbxNaoConsultado->isChecked())
            sFiltroSaneamento += QStringLiteral("|Não Consultados");
    }
    accept();
}

// --- Options and registration ----------------------------------------------------------------------------

TFormAvancadoIMendes::TFormAvancadoIMendes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormAvancadoIMendes"));
    setWindowTitle(QStringLiteral("Avançado"));
    auto *l = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    SpinEditQtd = new QSpinBox(this);
    SpinEditQtd->setObjectName(QStringLiteral("SpinEditQtd"));
    SpinEditQtd->setRange(10, 2000);
    SpinEditQtd->setValue(1000);
    SpinEditEspera = new QSpinBox(this);
    SpinEditEspera->setObjectName(QStringLiteral("SpinEditEspera"));
    SpinEditEspera->setRange(0, 5);
    f->addRow(QStringLiteral("Quantidade de produtos por lote:"), SpinEditQtd);
    f->addRow(QStringLiteral("Tempo de espera para atualização da base de dados (padrão 0):"),
              SpinEditEspera);
    l->addLayout(f);
    auto *nota = new QLabel(
        QStringLiteral("O Cadastro Inteligente permite no máximo 200 consultas por dia; cada lote é "
                       "uma consulta. Lotes maiores respondem mais devagar; com uma conexão rápida "
                       "recomenda-se 2000 produtos por lote."),
        this);
    nota->setWordWrap(true);
    l->addWidget(nota);
    chbxConsultarIPI = Caixa(QStringLiteral("Consultar IPI"), "chbxConsultarIPI", this);
    chbxTaxasIguais =
        Caixa(QStringLiteral("Retornar Taxa PDV no campo Taxa ICMS/ISS"), "chbxTaxasIguais", this);
    chbxManterCST =
        Caixa(QStringLiteral("Manter CST PIS/COFINS 06 quando a Natureza da Receita Isenta for 918 - "
                             "bebidas frias)"),
              "chbxManterCST", this);
    chbxBCReduzida =
        Caixa(QStringLiteral("Permitir base reduzida para o campo Taxa ICMS/ISS CFe / NFe Não Contrib "
                             "quando o CST for 20."),
              "chbxBCReduzida", this);
    for (QCheckBox *c : {chbxConsultarIPI, chbxTaxasIguais, chbxManterCST, chbxBCReduzida})
        l->addWidget(c);
    btnRelatorio = Botao(QStringLiteral("Gerar Relatório"), "btnRelatorio", this);
    btnOk = Botao(QStringLiteral("OK"), "btnOk", this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnRelatorio);
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    l->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &TFormAvancadoIMendes::btnOkClick);
    connect(btnRelatorio, &QPushButton::clicked, this, &TFormAvancadoIMendes::btnRelatorioClick);

    const auto le = [&](const char *k) {
        return shared::LeParametro(m_conexao, QString::fromLatin1(k)).trimmed();
    };
    if (!le("IMENDES_QTD_LOTE").isEmpty())
        SpinEditQtd->setValue(le("IMENDES_QTD_LOTE").toInt());
    if (!le("IMENDES_TEMPO_ESPERA").isEmpty())
        SpinEditEspera->setValue(le("IMENDES_TEMPO_ESPERA").toInt());
    chbxConsultarIPI->setChecked(le("IMENDES_CONSULTAR_IPI") == QLatin1String("S"));
    chbxTaxasIguais->setChecked(le("IMENDES_TAXAS_IGUAIS") == QLatin1String("S"));
    chbxManterCST->setChecked(le("IMENDES_MANTER_CST_PIS_COFINS") == QLatin1String("S"));
    chbxBCReduzida->setChecked(le("IMENDES_BC_REDUZIDA_CST_20") == QLatin1String("S"));
    chbxManterCST->setEnabled(LeEmitenteIMendes(m_conexao).simplesNacional);
}

void TFormAvancadoIMendes::btnRelatorioClick()
{
    TformRelIMendes relatorio(this, &m_conexao);
    relatorio.exec();
}

void TFormAvancadoIMendes::btnOkClick()
{
    const auto grava = [&](const char *k, const QString &v, const char *d) {
        shared::GravaParametro(m_conexao, QString::fromLatin1(k), v, QString::fromUtf8(d));
    };
    grava("IMENDES_QTD_LOTE", QString::number(SpinEditQtd->value()),
          "Quantidade de produtos enviados por lote.");
    grava("IMENDES_TEMPO_ESPERA", QString::number(SpinEditEspera->value()),
          "Quantidade de tempo para aguardar atualizar a base (minutos).");
    grava("IMENDES_CONSULTAR_IPI", Sim(chbxConsultarIPI->isChecked()),
          "S / N - Consultar campos CST IPI e % de IPI");
    grava("IMENDES_TAXAS_IGUAIS", Sim(chbxTaxasIguais->isChecked()),
          "S / N - Retornar no campo Taxa ICMS/ISS a mesma taxa do campo Taxa ICMS/ISS CFe");
    grava("IMENDES_MANTER_CST_PIS_COFINS", Sim(chbxManterCST->isChecked()),
          "S / N - Para o SN manter o CST PIS/COFINS 06 quando Natureza Receita Isenta for 918");
    grava("IMENDES_BC_REDUZIDA_CST_20", Sim(chbxBCReduzida->isChecked()),
          "S / N - Permite base ICMS reduzida no campo ID_CTI_CFE quando CST for 20");
    EstadoIMendes().ConsultarIPIIMendes = chbxConsultarIPI->isChecked();
    EstadoIMendes().TaxasIguaisIMendes = chbxTaxasIguais->isChecked();
    accept();
}

TFormCadastroIMendes::TFormCadastroIMendes(platform::db::Connection &conexao, QWidget *parent,
                                           bool consultaStatus)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadastroIMendes"));
    setWindowTitle(QStringLiteral("Cadastro"));
    auto *l = new QVBoxLayout(this);
    auto *g = new QGroupBox(QStringLiteral("Dados do Revendedor"), this);
    auto *f = new QFormLayout(g);
    edtCNPJ = new QLineEdit(g);
    edtCNPJ->setMaxLength(14);
    edtNome = new QLineEdit(g);
    edtNome->setMaxLength(80);
    edtFone = new QLineEdit(g);
    edtFone->setMaxLength(20);
    edtFone->setPlaceholderText(QStringLiteral("DDD Número"));
    edtEmail = new QLineEdit(g);
    edtEmail->setMaxLength(200);
    f->addRow(QStringLiteral("CNPJ:"), edtCNPJ);
    f->addRow(QStringLiteral("Nome:"), edtNome);
    f->addRow(QStringLiteral("Telefone:"), edtFone);
    f->addRow(QStringLiteral("E-mail:"), edtEmail);
    l->addWidget(g);
    chbxDireto =
        Caixa(QStringLiteral("Sistema adquirido direto da Morvane Software e Sistemas"), "chbxDireto", this);
    l->addWidget(chbxDireto);
    l->addWidget(new QLabel(QStringLiteral("Os dados retornados pelo Cadastro Inteligente, são de inteira "
                                           "responsabilidade do Grupo IMendes."),
                            this));
    auto *b = new QHBoxLayout;
    btnCadastrarCliente = Botao(QStringLiteral("Efetuar cadastro"), "btnCadastrarCliente", this);
    btnCancelar = Botao(QStringLiteral("Cancelar"), "btnCancelar", this);
    b->addStretch();
    b->addWidget(btnCadastrarCliente);
    b->addWidget(btnCancelar);
    l->addLayout(b);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCadastrarCliente, &QPushButton::clicked, this, [this] { btnCadastrarClienteClick(); });
    connect(chbxDireto, &QCheckBox::toggled, this, [this](bool direto) {
        for (QLineEdit *e : {edtCNPJ, edtNome, edtFone, edtEmail}) {
            if (direto)
                e->clear();
            e->setEnabled(!direto);
        }
    });
    connect(edtCNPJ, &QLineEdit::editingFinished, this, [this] {
        const QString t = edtCNPJ->text().trimmed();
        if (t.isEmpty())
            return;
        if (shared::ValidaCnpjCpf(shared::ApenasNumeros(t))) {
            edtCNPJ->setMaxLength(18);
            edtCNPJ->setText(shared::MascaraCnpjCpf(shared::ApenasNumeros(t)));
        } else {
            shared::MostraMensagem(QStringLiteral("CNPJ/CPF incorreto."), platform::MessageKind::Warning);
            edtCNPJ->setFocus();
        }
    });
    if (consultaStatus) {
        QString status;
        const QString cnpj = LeEmitenteIMendes(m_conexao).cnpj;
        ExecutaForaDaInterface([&] { status = ConsultaStatusClienteIMendes(cnpj); });
        if (status != QStringLiteral("CNPJ não encontrado na base de dados.")) {
            shared::MostraMensagem(
                QStringLiteral("Cadastro já efetuado. Em caso de alterações, informe os dados e "
                               "reenvie o cadastro."),
                platform::MessageKind::Information);
            btnCadastrarCliente->setText(QStringLiteral("Reenviar cadastro"));
        }
    }
}

QByteArray TFormCadastroIMendes::TextoCadastro()
{
    platform::db::Query q(m_conexao);
    q.setSql(QStringLiteral(
        "select CNPJ, NOME, CONTATO, END_CEP, END_NUMERO, END_BAIRRO, CIDADE, UF, EMAIL_CONT, "
        "DDD_COMER||' '||FONE_COMER as FONE, END_TIPO||' '||END_LOGRAD|| case when END_COMPLE <> '' "
        "then END_COMPLE else '' end as ENDERECO from V_EMITENTE"));
    q.open();
    const auto c = [&](const char *n) {
        return q.eof() ? QString() : q.field(QString::fromLatin1(n)).asString().trimmed();
    };
    QList<QByteArray> m = {MembroJson(QStringLiteral("cnpjcpf"), shared::ApenasNumeros(c("CNPJ"))),
                           MembroJson(QStringLiteral("razaosocial"), c("NOME")),
                           MembroJson(QStringLiteral("endereco"), c("ENDERECO")),
                           MembroJson(QStringLiteral("nro"), c("END_NUMERO")),
                           MembroJson(QStringLiteral("bairro"), c("END_BAIRRO")),
                           MembroJson(QStringLiteral("cidade"), c("CIDADE")),
                           MembroJson(QStringLiteral("uf"), c("UF")),
                           MembroJson(QStringLiteral("cep"), c("END_CEP")),
                           MembroJson(QStringLiteral("fone"), c("FONE")),
                           MembroJson(QStringLiteral("responsavel"), c("CONTATO")),
                           MembroJson(QStringLiteral("email"), c("EMAIL_CONT")),
                           MembroJson(QStringLiteral("nro_cnpj"), QStringLiteral("0")),
                           MembroJson(QStringLiteral("valorimplantacao"), QStringLiteral("0.00")),
                           MembroJson(QStringLiteral("valormensalidade"), QStringLiteral("0.00")),
                           MembroJson(QStringLiteral("status"), QStringLiteral("N"))};
    if (!chbxDireto->isChecked()) {
        m << "\"revenda\": {" +
                 MembroJson(QStringLiteral("cnpjcpf"), shared::ApenasNumeros(edtCNPJ->text())) + ", " +
                 MembroJson(QStringLiteral("nome"), edtNome->text().trimmed()) + ", " +
                 MembroJson(QStringLiteral("fone"), edtFone->text().trimmed()) + ", " +
                 MembroJson(QStringLiteral("email"), edtEmail->text().trimmed()) + "}"
          << MembroJson(QStringLiteral("observacao"), QString());
    }
    return "{" + m.join(", ") + "}";
}

bool TFormCadastroIMendes::btnCadastrarClienteClick()
{
    if (!chbxDireto->isChecked()) {
        const struct
        {
            bool falha;
            const char *mensagem;
            QLineEdit *campo;
        } checks[] = {{edtCNPJ->text().trimmed().isEmpty(), "Informe o CNPJ.", edtCNPJ},
                      {edtNome->text().trimmed().size() <= 2, "Informe o Nome.", edtNome},
                      {edtFone->text().trimmed().size() <= 7, "Informe o Telefone (DDD + Número).", edtFone},
                      {edtEmail->text().trimmed().isEmpty(), "Informe o E-mail.", edtEmail}};
        for (const auto &c : checks)
            if (c.falha) {
                shared::MostraMensagem(QString::fromUtf8(c.mensagem), platform::MessageKind::Warning);
                c.campo->setFocus();
                return false;
            }
    }
    QString email;
    {
        platform::db::Query q(m_conexao, QStringLiteral("select EMAIL_CONT from V_EMITENTE"));
        q.open();
        if (!q.eof())
            email = q.field(0).asString().trimmed();
    }
    if (email.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Por favor, informe o campo e-mail no Cadastro do Emitente."),
                               platform::MessageKind::Information);
        return false;
    }
    const QByteArray texto = TextoCadastro();
    QString resultado;
    ExecutaForaDaInterface([&] { resultado = CadastraClienteIMendes(texto); });
    if (resultado != QLatin1String("True")) {
        if (resultado != QLatin1String("False"))
            shared::MostraMensagem(resultado, platform::MessageKind::Information);
        return false;
    }
    shared::MostraMensagem(QStringLiteral("Feche o sistema e abra novamente para ter acesso as funções do ") +
                               kNomeServicoIMendes + QLatin1Char('.'),
                           platform::MessageKind::Information);
    accept();
    return true;
}

// --- Functions window -------------------------------------------------------------------------------------

TFormFuncoesIMendes::TFormFuncoesIMendes(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormFuncoesIMendes"));
    setWindowTitle(kNomeServicoIMendes);
    auto *l = new QHBoxLayout(this);
    auto *naoContratado = new QGroupBox(QStringLiteral("Serviço não contratado"), this);
    auto *ln = new QVBoxLayout(naoContratado);
    auto *texto =
        new QLabel(QStringLiteral("O Cadastro Inteligente corrige a tributação dos seus produtos (NCM, CEST, "
                                  "CST, alíquotas, MVA, CFOP e PIS/COFINS) conforme o estado do emitente. "
                                  "Gere o arquivo de simulação para ver o que seria corrigido."),
                   naoContratado);
    texto->setWordWrap(true);
    ln->addWidget(texto);
    btnSimulador = Botao(QStringLiteral("Gerar arq. simulação"), "btnSimulador", naoContratado);
    chbxUsar = Caixa(QStringLiteral("Quero usar o Cadastro Inteligente"), "chbxUsar", naoContratado);
    btnCadastrarCliente = Botao(QStringLiteral("Efetuar cadastro"), "btnCadastrarCliente", naoContratado);
    ln->addWidget(btnSimulador);
    ln->addWidget(chbxUsar);
    ln->addWidget(btnCadastrarCliente);
    ln->addStretch();
    pnlCliente = new QGroupBox(QStringLiteral("Serviço contratado"), this);
    pnlCliente->setObjectName(QStringLiteral("pnlCliente"));
    auto *lc = new QVBoxLayout(pnlCliente);
    btnSaneamento = Botao(QStringLiteral("Saneamento"), "btnSaneamento", pnlCliente);
    btnSincronizar = Botao(QStringLiteral("Sincronizar pendentes"), "btnSincronizar", pnlCliente);
    btnLog = Botao(QStringLiteral("Log alterações"), "btnLog", pnlCliente);
    btnAvancado = Botao(QStringLiteral("Avançado"), "btnAvancado", pnlCliente);
    for (QPushButton *b : {btnSaneamento, btnSincronizar, btnLog, btnAvancado})
        lc->addWidget(b);
    pnlHomolog = new QWidget(pnlCliente);
    pnlHomolog->setObjectName(QStringLiteral("pnlHomolog"));
    auto *lh = new QHBoxLayout(pnlHomolog);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->addWidget(new QLabel(QStringLiteral("Nº máximo consultas"), pnlHomolog));
    SpinEditConsultas = new QSpinBox(pnlHomolog);
    SpinEditConsultas->setObjectName(QStringLiteral("SpinEditConsultas"));
    SpinEditConsultas->setRange(0, 200);
    lh->addWidget(SpinEditConsultas);
    lc->addWidget(pnlHomolog);
    lc->addStretch();
    l->addWidget(naoContratado);
    l->addWidget(pnlCliente);

    const bool cliente = usuarioIMendes();
    pnlCliente->setEnabled(cliente);
    chbxUsar->setChecked(shared::LeParametro(m_conexao, QStringLiteral("IMENDES_QUERO_USAR")).trimmed() ==
                         QLatin1String("S"));
    btnCadastrarCliente->setEnabled(chbxUsar->isChecked());
    const bool teste = ConfigIMendes().ambienteTeste;
    EstadoIMendes().AmbienteIMendes = teste ? QStringLiteral("1") : QStringLiteral("2");
    pnlHomolog->setVisible(teste);
    resize(717, 320);

    connect(chbxUsar, &QCheckBox::toggled, btnCadastrarCliente, &QPushButton::setEnabled);
    connect(btnCadastrarCliente, &QPushButton::clicked, this, [this] {
        TFormCadastroIMendes d(m_conexao, this);
        d.exec();
        if (shared::LeParametro(m_conexao, QStringLiteral("IMENDES_QTD_LOTE")).trimmed().isEmpty())
            shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_QTD_LOTE"), QStringLiteral("1000"),
                                   QStringLiteral("Quantidade de produtos enviados por lote."));
    });
    connect(btnSimulador, &QPushButton::clicked, this, [this] { btnSimuladorClick(); });
    connect(btnSaneamento, &QPushButton::clicked, this, [this] {
        TFormIMendesSaneamento d(this);
        if (d.exec() == QDialog::Accepted && !d.sFiltroSaneamento.isEmpty())
            Saneamento(d.sFiltroSaneamento);
    });
    connect(btnSincronizar, &QPushButton::clicked, this, &TFormFuncoesIMendes::SincronizarPendentes);
    connect(btnLog, &QPushButton::clicked, this, [this] {
        if (QWidget *w = shared::CriaFormulario(QStringLiteral("TFormAuditoria"), this)) {
            w->setProperty("Tag", 2);
            if (auto *d = qobject_cast<QDialog *>(w))
                d->exec();
            delete w;
        }
    });
    btnLog->setEnabled(shared::FormularioInstalado(QStringLiteral("TFormAuditoria")));
    connect(btnAvancado, &QPushButton::clicked, this, [this] {
        TFormAvancadoIMendes d(m_conexao, this);
        d.exec();
    });
}

bool TFormFuncoesIMendes::usuarioIMendes() const
{
    return shared::LeParametro(m_conexao, QStringLiteral("IMENDES")).trimmed() == QLatin1String("S");
}

void TFormFuncoesIMendes::closeEvent(QCloseEvent *e)
{
    shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_QUERO_USAR"), Sim(chbxUsar->isChecked()),
                           QStringLiteral("Cliente deseja usar o Cadastro Inteligente."));
    QDialog::closeEvent(e);
}

void TFormFuncoesIMendes::Saneamento(const QString &selecao)
{
    const int maxLotes = pnlHomolog->isVisible() ? SpinEditConsultas->value() : 0;
    QStringList arquivos;
    ExecutaForaDaInterface([&] {
        auto conexao = ConexaoPropriaIMendes();
        if (!conexao->isConnected())
            return;
        TSaneamentoIMendes run(*conexao, ConexaoPropriaIMendes);
        run.maxLotes = maxLotes;
        run.sItens = sItens;
        run.progresso = [](const QString &texto, int lote, int lotes) {
            shared::MostraAguardeTributos(true,
                                          texto + QStringLiteral(" (lote %1 de %2)").arg(lote).arg(lotes));
        };
        arquivos = run.Saneamento(selecao).arquivos;
        shared::MostraAguardeTributos(false);
    });
    shared::GravaParametro(m_conexao, QStringLiteral("IMENDES_SINCRONIZAR"),
                           QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                           QStringLiteral("Data da última sincronização de produtos com a IMendes"));
    for (const QString &a : arquivos)
        if (!a.endsWith(QLatin1String("sLogErro.txt")))
            shared::AbreArquivo(a);
}

void TFormFuncoesIMendes::SincronizarPendentes()
{
    QStringList arquivos;
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ExecutaForaDaInterface([&] {
        auto conexao = ConexaoPropriaIMendes();
        if (!conexao->isConnected())
            return;
        TSaneamentoIMendes run(*conexao, ConexaoPropriaIMendes);
        arquivos = run.Sincroniza(hoje).arquivos;
    });
    for (const QString &a : arquivos)
        if (!a.endsWith(QLatin1String("sLogErro.txt")))
            shared::AbreArquivo(a);
}

void TFormFuncoesIMendes::btnSimuladorClick(const QString &arquivoDado)
{
    QString arquivo = arquivoDado;
    if (arquivo.isEmpty()) {
        const QString pasta = ConfigIMendes().pastaSimulador;
        arquivo = QFileDialog::getSaveFileName(this, QString(),
                                               (pasta.isEmpty() ? QDir::homePath() : pasta) +
                                                   QStringLiteral("/XML Simulador.xml"),
                                               QStringLiteral("Arquivo (*.xml)"));
        if (arquivo.isEmpty())
            return;
    }
    const TResultadoSimulador r = GravaArquivoSimuladorIMendes(m_conexao, arquivo);
    if (r.simuladorExecutado)
        shared::AbreArquivo(r.relatorio);
}

// --- Mass change ------------------------------------------------------------------------------------------

TFCad_alteracao_em_massa::TFCad_alteracao_em_massa(platform::db::Connection &conexao,
                                                   const QList<int> &identificadores, const QString &filtros,
                                                   QWidget *parent)
    : QDialog(parent), dados(conexao)
{
    setObjectName(QStringLiteral("FCad_alteracao_em_massa"));
    setWindowTitle(QStringLiteral("Alteração de cadastros"));
    auto *l = new QVBoxLayout(this);
    lbFiltros = new QLabel(filtros, this);
    lbFiltros->setObjectName(QStringLiteral("lbFiltros"));
    l->addWidget(lbFiltros);
    auto *topo = new QHBoxLayout;
    cbCampo = new QComboBox(this);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    cbCampo->setToolTip(QStringLiteral("Tecle enter para informar o conteúdo"));
    cbCampo->addItem(QString());
    for (const TCampoMassa &c : CamposAlteracaoEmMassa(shared::ExisteImpressoraFiscalAtiva()))
        cbCampo->addItem(c.titulo);
    lbConteudo = new QLabel(QStringLiteral("Conteúdo a ser aplicado"), this);
    edConteudo = new QLineEdit(this);
    edConteudo->setObjectName(QStringLiteral("edConteudo"));
    cbLista = new QComboBox(this);
    cbLista->setObjectName(QStringLiteral("cbLista"));
    cbConsulta = new QComboBox(this);
    cbConsulta->setObjectName(QStringLiteral("cbConsulta"));
    btnAplicar = Botao(QStringLiteral("Aplicar"), "btnAplicar", this);
    topo->addWidget(new QLabel(QStringLiteral("Campo a ser alterado"), this));
    topo->addWidget(cbCampo, 1);
    topo->addWidget(lbConteudo);
    topo->addWidget(edConteudo, 1);
    topo->addWidget(cbLista, 1);
    topo->addWidget(cbConsulta, 1);
    topo->addWidget(btnAplicar);
    l->addLayout(topo);
    lbInformacao = new QLabel(this);
    lbInformacao->setStyleSheet(QStringLiteral("color: red"));
    l->addWidget(lbInformacao);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false); // Tab goes on to the buttons
    l->addWidget(DBGrid1, 1);
    auto *base = new QHBoxLayout;
    lbStatus = new QLabel(this);
    btnSelecionarTodos = Botao(QStringLiteral("Selecionar todos"), "btnSelecionarTodos", this);
    btnGravar = Botao(QStringLiteral("Gravar"), "btnGravar", this);
    base->addWidget(lbStatus, 1);
    base->addWidget(btnSelecionarTodos);
    base->addWidget(btnGravar);
    l->addLayout(base);

    dados.Carrega(identificadores);
    CarregaGrade();
    DBGrid1->selectAll();
    for (QWidget *w : std::initializer_list<QWidget *>{edConteudo, cbLista, cbConsulta, lbConteudo,
                                                       lbInformacao, btnAplicar})
        w->hide();
    connect(cbCampo, &QComboBox::currentIndexChanged, this, [this] { PreparaCampoAlterar(); });
    connect(btnAplicar, &QPushButton::clicked, this, &TFCad_alteracao_em_massa::btnAplicarClick);
    connect(btnSelecionarTodos, &QPushButton::clicked, DBGrid1, &QTableWidget::selectAll);
    connect(btnGravar, &QPushButton::clicked, this, &TFCad_alteracao_em_massa::btnGravarClick);
    resize(1000, 560);
}

QVariantList TFCad_alteracao_em_massa::identificadores() const
{
    QVariantList r;
    for (const TLinhaMassa &linha : dados.linhas)
        r.append(linha.valor(QStringLiteral("ID_IDENTIFICADOR")).toInt());
    return r;
}

void TFCad_alteracao_em_massa::setIdentificadores(const QVariantList &lista)
{
    QList<int> ids;
    for (const QVariant &v : lista)
        ids.append(v.toInt());
    dados.Carrega(ids);
    CarregaGrade();
    DBGrid1->selectAll();
}

QString TFCad_alteracao_em_massa::filtrosRelatorio() const
{
    return lbFiltros->text();
}

void TFCad_alteracao_em_massa::setFiltrosRelatorio(const QString &filtros)
{
    lbFiltros->setText(filtros);
}

void TFCad_alteracao_em_massa::CarregaGrade()
{
    static const QStringList colunas = {
        "ID_ESTOQUE", "DESCRICAO", "TIPO_ITEM", "ID_CTI",   "ID_CTI_CFE", "CST",  "CSOSN",      "CST_CFE",
        "CFOP",       "CFOP_NF",   "COD_NCM",   "COD_CEST", "CST_PIS",    "PIS",  "CST_COFINS", "COFINS",
        "IPI",        "VLR_IPI",   "CST_IPI",   "MVA",      "STATUS",     "GRUPO"};
    static const QStringList titulos = {
        "Código",   "Descrição", "Tipo Item",    "Taxa ICMS/ISS", "Taxa ICMS/ISS - CFe (NFCe/SAT/MFE)",
        "CST NFe",  "CSOSN NFe", "CST CFE",      "CFOP ECF",      "CFOP NF",
        "NCM",      "CEST",      "CST PIS",      "% PIS",         "CST COFINS",
        "% COFINS", "% IPI",     "Valor do IPI", "CST IPI",       "MVA",
        "Status",   "Grupo"};
    DBGrid1->setColumnCount(int(colunas.size()));
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setRowCount(int(dados.linhas.size()));
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        for (int c = 0; c < colunas.size(); ++c)
            DBGrid1->setItem(int(r), c, new QTableWidgetItem(dados.linhas[r].valor(colunas[c])));
}

void TFCad_alteracao_em_massa::PreparaCampoAlterar()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edConteudo, cbLista, cbConsulta, lbInformacao})
        w->hide();
    const TCampoMassa *campo = CampoAlteracaoEmMassa(cbCampo->currentText());
    lbConteudo->setVisible(campo != nullptr);
    btnAplicar->setVisible(campo != nullptr);
    if (!campo)
        return;
    switch (campo->controle) {
    case TControleMassa::Edicao:
        edConteudo->clear();
        edConteudo->show();
        edConteudo->setFocus();
        break;
    case TControleMassa::Lista:
        cbLista->clear();
        cbLista->addItems(campo->entradas);
        cbLista->setCurrentIndex(0);
        cbLista->show();
        cbLista->setFocus();
        break;
    case TControleMassa::Consulta:
    case TControleMassa::Indicador:
        m_consulta = dados.ListaConsulta(campo->titulo);
        cbConsulta->clear();
        cbConsulta->addItem(QString());
        for (const TEscolhaMassa &e : m_consulta)
            cbConsulta->addItem(e.texto);
        cbConsulta->show();
        cbConsulta->setFocus();
        break;
    }
    if (!campo->nota.isEmpty()) {
        lbInformacao->setText(campo->nota);
        lbInformacao->show();
    }
}

void TFCad_alteracao_em_massa::btnAplicarClick()
{
    for (size_t r = 0; r < dados.linhas.size(); ++r)
        dados.linhas[r].selecionada = DBGrid1->selectionModel()->isRowSelected(int(r), QModelIndex());
    dados.atual = std::max(0, DBGrid1->currentRow());
    const TCampoMassa *campo = CampoAlteracaoEmMassa(cbCampo->currentText());
    std::optional<TEscolhaMassa> escolha;
    const int i = cbConsulta->currentIndex() - 1;
    if (campo &&
        (campo->controle == TControleMassa::Consulta || campo->controle == TControleMassa::Indicador) &&
        i >= 0 && i < int(m_consulta.size()))
        escolha = m_consulta[size_t(i)];
    const QString texto =
        campo && campo->controle == TControleMassa::Lista ? cbLista->currentText() : edConteudo->text();
    dados.Aplica(cbCampo->currentText(), texto, escolha);
    lbStatus->setText(dados.statusLinha);
    CarregaGrade();
}

void TFCad_alteracao_em_massa::btnGravarClick()
{
    if (dados.Gravar(shared::CodigoFuncionarioConfirmado, Build()))
        accept();
}

// --- Tax import -------------------------------------------------------------------------------------------

TfrmImportaTributacaoProdutos::TfrmImportaTributacaoProdutos(platform::db::Connection &conexao,
                                                             QWidget *parent)
    : QDialog(parent), importacao(conexao)
{
    setObjectName(QStringLiteral("frmImportaTributacaoProdutos"));
    setWindowTitle(QStringLiteral("Importar tributação dos produtos"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(
        new QLabel(QStringLiteral("Utilize este módulo para importar arquivos com ajustes de tributação dos "
                                  "produtos."),
                   this));
    auto *linhaClique = new QHBoxLayout;
    lbClique = new QLabel(QStringLiteral("<a href=\"#\">Clique aqui</a>"), this);
    lbClique->setCursor(Qt::PointingHandCursor);
    linhaClique->addWidget(lbClique);
    linhaClique->addWidget(
        new QLabel(QStringLiteral("para visualizar a formatação a ser seguida no arquivo de "
                                  "importação."),
                   this),
        1);
    l->addLayout(linhaClique);
    l->addWidget(new QLabel(QStringLiteral("Selecione o arquivo para carregar as informações"), this));
    auto *arq = new QHBoxLayout;
    btnCarregar = Botao(QStringLiteral("Selecionar arquivo"), "btnCarregar", this);
    edtArquivo = new QLineEdit(this);
    edtArquivo->setReadOnly(true);
    arq->addWidget(btnCarregar);
    arq->addWidget(edtArquivo, 1);
    l->addLayout(arq);
    DBGrid1 = new QTableWidget(0, kCamposTributacao, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QStringList titulos;
    for (const QString &c : CamposArquivoTributacao())
        titulos << c;
    DBGrid1->setHorizontalHeaderLabels(titulos);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DBGrid1, 1);
    lbStatus = new QLabel(QStringLiteral("Nenhum arquivo selecionado"), this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setWordWrap(true);
    l->addWidget(lbStatus);
    auto *b = new QHBoxLayout;
    btnAplicar = Botao(QStringLiteral("Aplicar alterações"), "btnAplicar", this);
    btnAplicar->setEnabled(false);
    btnSair = Botao(QStringLiteral("Sair"), "btnSair", this);
    b->addStretch();
    b->addWidget(btnAplicar);
    b->addWidget(btnSair);
    l->addLayout(b);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbClique, &QLabel::linkActivated, this, [this, &conexao] {
        TfrmImportaTributacaoProdutosOrientacao d(conexao, this);
        d.exec();
    });
    connect(btnCarregar, &QPushButton::clicked, this, [this] {
        const QString a = QFileDialog::getOpenFileName(this, QString(), QDir::homePath(),
                                                       QStringLiteral("Arquivo CSV (*.csv)"));
        if (!a.isEmpty())
            Carrega(a);
    });
    connect(btnAplicar, &QPushButton::clicked, this, &TfrmImportaTributacaoProdutos::btnAplicarClick);
    resize(1000, 520);
}

void TfrmImportaTributacaoProdutos::mostraStatus()
{
    QString texto = importacao.status;
    lbStatus->setText(texto.replace(QLatin1Char('\r'), QLatin1Char('\n')));
    const char *cor = importacao.cor == TImportaTributacao::Cor::Verde      ? "green"
                      : importacao.cor == TImportaTributacao::Cor::Vermelho ? "red"
                                                                            : "black";
    lbStatus->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(cor)));
}

void TfrmImportaTributacaoProdutos::preencheGrade()
{
    DBGrid1->setRowCount(int(importacao.linhas.size()));
    for (size_t r = 0; r < importacao.linhas.size(); ++r)
        for (int c = 0; c < kCamposTributacao; ++c)
            DBGrid1->setItem(int(r), c, new QTableWidgetItem(importacao.linhas[r].campos[size_t(c)]));
}

void TfrmImportaTributacaoProdutos::Carrega(const QString &arquivo)
{
    edtArquivo->setText(arquivo);
    btnAplicar->setEnabled(importacao.ValidaArquivoTributacao(arquivo));
    preencheGrade();
    mostraStatus();
}

void TfrmImportaTributacaoProdutos::btnAplicarClick()
{
    importacao.Aplica(shared::CodigoFuncionarioConfirmado, Build());
    btnAplicar->setEnabled(false);
    mostraStatus();
}

TfrmImportaTributacaoProdutosOrientacao::TfrmImportaTributacaoProdutosOrientacao(
    platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportaTributacaoProdutosOrientacao"));
    setWindowTitle(QStringLiteral("Orientação para importação de tributação dos produtos"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(
        new QLabel(QStringLiteral("Orientação para formatação do arquivo de ajuste de tributos"), this));
    l->addWidget(new QLabel(QStringLiteral("Orientações gerais:"), this));
    auto *geral = new QPlainTextEdit(this);
    geral->setReadOnly(true);
    geral->setPlainText(QStringLiteral(
        "- Os campos e regras impostas nessa orientação seguem o padrão estabelecido pelos cadastros do "
        "Tavil Store;\n\n"
        "- O arquivo deve ser salvo com a extensão \".csv\";\n\n"
        "- Cada registro ocupa uma linha, com os campos separados por pipe (\"|\");\n\n"
        "- Os campos Identificador e Descricao não são alterados no sistema;\n\n"
        "- Campos vazios (exemplo \"||\") não são alterados;\n\n"
        "- Campos que devem ficar vazios recebem o valor \"(null)\" (exemplo \"1|Produto "
        "Exemplo|(null)|...\");\n\n"
        "- Campos numéricos seguem o formato americano: 1% é \"1.00\" e 7,5% é \"7.50\";\n\n"
        "- A primeira linha do arquivo gerado deve ser o nome das colunas (cabeçalho), e será ignorada ao "
        "importar o "
        "arquivo;\n\n"
        "- Campos:\nIdentificador|Descricao|Codigo Barras|CFOP PDV| CFOP NFe| NCM|CEST| Taxa ICMS "
        "NFe/ECF|Taxa ICMS "
        "CFe|CST NFe|CSOSN NFe|CST CFe|CSOSN CFe|CST COFINS|Aliq. COFINS|CST PIS|Aliq. PIS| CST IPI| Aliq. "
        "IPI\n\n"
        "- Exemplo:\n3|Produto "
        "Teste|7893333317456|1000|1100|12345678|1234567|FFF|III|010|101|020|102|01|1.10|06|10.10|"
        "05|11.10"));
    l->addWidget(geral, 1);
    l->addWidget(new QLabel(QStringLiteral("Orientação e descrição dos campos:"), this));
    auto *abas = new QTabWidget(this);
    const std::pair<const char *, const char *> listas[] = {
        {"CFOP PDV", "Select CFOP, DESCRICAO from TB_CFOP_SIS"},
        {"CFOP NFe", "Select CFOP, DESCRICAO from TB_CFOP_SIS"},
        {"Taxa ICMS NFe/ECF", "Select ID_CTI, DESCRICAO from TB_TAXA_UF"},
        {"Taxa ICMS CFe", "Select ID_CTI, DESCRICAO from TB_TAXA_UF"},
        {"CST NFe", "Select CST, DESCRICAO from TB_CST_SIS"},
        {"CSOSN NFe", "Select CSOSN, DESCRICAO from TB_CSOSN_SIS"},
        {"CST PIS", "Select CST_PIS, DESCRICAO from TB_CST_PIS_SIS"},
        {"CST COFINS", "Select CST_COFINS, DESCRICAO from TB_CST_COFINS_SIS"},
        {"CST IPI", "Select CST_IPI, DESCRICAO from TB_CST_IPI_SIS"}};
    for (const auto &[titulo, sql] : listas) {
        auto *grade = new QTableWidget(0, 2, abas);
        grade->setHorizontalHeaderLabels({QString::fromUtf8(titulo).startsWith(QLatin1String("Taxa"))
                                              ? QStringLiteral("Id. Taxa")
                                              : QStringLiteral("Código"),
                                          QStringLiteral("Descrição")});
        grade->horizontalHeader()->setStretchLastSection(true);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        platform::db::Query q(conexao, QString::fromLatin1(sql));
        for (q.open(); !q.eof(); q.next()) {
            const int r = grade->rowCount();
            grade->insertRow(r);
            grade->setItem(r, 0, new QTableWidgetItem(q.field(0).asString()));
            grade->setItem(r, 1, new QTableWidgetItem(q.field(1).asString()));
        }
        abas->addTab(grade, QString::fromUtf8(titulo));
    }
    abas->setCurrentIndex(0);
    l->addWidget(abas, 2);
    auto *sair = Botao(QStringLiteral("Sair"), "btnSair", this);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(sair, 0, Qt::AlignRight);
    resize(760, 620);
}

// --- IBPT -------------------------------------------------------------------------------------------------

TFormAtualizarAliquotasIBPT::TFormAtualizarAliquotasIBPT(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormAtualizarAliquotasIBPT"));
    setWindowTitle(QStringLiteral("Atualizar alíquotas IBPT"));
    auto *l = new QVBoxLayout(this);
    auto *t = new QLabel(
        QStringLiteral("Atualize as tabelas do IBPT em sua base de dados com a versão mais recente. A "
                       "consulta para atualização é feita diretamente na API De Olho no Imposto. "),
        this);
    t->setWordWrap(true);
    l->addWidget(t);
    auto *v = new QHBoxLayout;
    v->addWidget(new QLabel(QStringLiteral("Versão atual na base de dados:"), this));
    lbVersao = new QLabel(TAtualizaIBPT(m_conexao).versaoAtual(), this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    v->addWidget(lbVersao, 1);
    btnAtualizar = Botao(QStringLiteral("Atualizar"), "btnAtualizar", this);
    v->addWidget(btnAtualizar);
    l->addLayout(v);
    connect(btnAtualizar, &QPushButton::clicked, this, &TFormAtualizarAliquotasIBPT::btnAtualizarClick);
    setFixedSize(283 * 2, 121);
}

void TFormAtualizarAliquotasIBPT::btnAtualizarClick()
{
    TAtualizaIBPT at(m_conexao);
    at.Atualizar(shared::CodigoFuncionarioConfirmado, Build());
    accept();
}

void InstalaFerramentasTributarias()
{
    shared::RegistraFormulario(QStringLiteral("TFormFuncoesIMendes"), [](QWidget *dono) -> QWidget * {
        return new TFormFuncoesIMendes(*shared::ConexaoPrincipal, dono);
    });
    shared::RegistraFormulario(QStringLiteral("TfrmImportaTributacaoProdutos"),
                               [](QWidget *dono) -> QWidget * {
                                   return new TfrmImportaTributacaoProdutos(*shared::ConexaoPrincipal, dono);
                               });
    shared::RegistraFormulario(QStringLiteral("TFormAtualizarAliquotasIBPT"), [](QWidget *dono) -> QWidget * {
        return new TFormAtualizarAliquotasIBPT(*shared::ConexaoPrincipal, dono);
    });
    // the products browse sets their products and filters through the forms' properties
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), [](QWidget *dono) -> QWidget * {
        return new TFCad_alteracao_em_massa(*shared::ConexaoPrincipal, {}, QString(), dono);
    });
    shared::RegistraFormulario(QStringLiteral("TformRelConfereNCMIBPT"), [](QWidget *dono) -> QWidget * {
        return new TformRelConfereNCMIBPT(dono, shared::ConexaoPrincipal);
    });
}

} // namespace tavil::backoffice
