#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::backoffice {

namespace {

const char *const kCampos[] = {"IE:",
                               "Razão Social:",
                               "Data Início Atividade:",
                               "Nome Fantasia:",
                               "Data Situação Cadastral:",
                               "Situação Cadastral:",
                               "Email:",
                               "CNAE:",
                               "Descrição CNAE:",
                               "Tipo:",
                               "Logradouro:",
                               "Bairro:",
                               "Número:",
                               "Complemento:",
                               "CEP:",
                               "Município:",
                               "Código Município:",
                               "UF:"};

void informa(const QString &texto)
{
    shared::ExibeMensagem(texto, platform::MessageKind::Information);
}

} // namespace

TfrmConsultaCadastro::TfrmConsultaCadastro(platform::db::Connection &conexao, QWidget *parent)
    : shared::TFPadraoFormGeral(parent, &conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmConsultaCadastro"));
    setWindowTitle(QStringLiteral("Consulta Cadastro"));
    btngravar->setText(QStringLiteral("Aplicar"));
    btngravar->setEnabled(false);
    btnCancelar->setText(QStringLiteral("Cancelar"));
    btnCancelar->setVisible(true);
    auto *grade = new QGridLayout(Conteudo());
    edtCnpjCpf = new QLineEdit(Conteudo());
    edtCnpjCpf->setObjectName(QStringLiteral("edtCnpjCpf"));
    dblUFs = new QComboBox(Conteudo());
    dblUFs->setObjectName(QStringLiteral("dblUFs"));
    dblUFs->setMaxVisibleItems(28);
    dblUFs->view()->setMinimumWidth(250); // each state with its name, wider than the box
    lblUFs = new QLabel(QStringLiteral("UF:"), Conteudo());
    clbFontes = new QListWidget(Conteudo());
    clbFontes->setObjectName(QStringLiteral("clbFontes"));
    clbFontes->setMaximumHeight(60);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), Conteudo());
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    lblFonte = new QLabel(QStringLiteral("Fonte da Consulta:"), Conteudo());
    lblFonte->setObjectName(QStringLiteral("lblFonte"));
    grade->addWidget(new QLabel(QStringLiteral("CNPJ/CPF:"), Conteudo()), 0, 0);
    grade->addWidget(edtCnpjCpf, 0, 1);
    grade->addWidget(lblUFs, 0, 2);
    grade->addWidget(dblUFs, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Selecione as fontes de dados abaixo:"), Conteudo()), 1, 0, 1,
                     4);
    grade->addWidget(clbFontes, 2, 0, 1, 3);
    grade->addWidget(btnConsultar, 2, 3);
    grade->addWidget(lblFonte, 3, 0, 1, 4);
    auto *resultado = new QGridLayout;
    int i = 0;
    for (const char *rotulo : kCampos) {
        auto *e = new QLineEdit(Conteudo());
        e->setReadOnly(true);
        e->setObjectName(QStringLiteral("edtResultado%1").arg(i));
        campos.insert(QString::fromUtf8(rotulo), e);
        resultado->addWidget(new QLabel(QString::fromUtf8(rotulo), Conteudo()), i / 2, (i % 2) * 2);
        resultado->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    grade->addLayout(resultado, 4, 0, 1, 4);
    resize(720, 520);

    dblUFs->addItem(QString(), QString());
    for (const auto &[uf, nome] : EstadosConsulta(m_conexao))
        dblUFs->addItem(nome + QStringLiteral(" - ") + uf, uf);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmConsultaCadastro::btnConsultarClick);
    connect(clbFontes, &QListWidget::itemChanged, this, [this] { clbFontesClickCheck(); });
    connect(edtCnpjCpf, &QLineEdit::editingFinished, this, [this] {
        edtCnpjCpf->setText(shared::FormataCnpjCpf(shared::RemoveSimbolos(edtCnpjCpf->text().trimmed())));
    });
}

void TfrmConsultaCadastro::setUfCliente(const QString &uf)
{
    m_ufCliente = uf;
    const int i = dblUFs->findData(uf);
    if (i >= 0)
        dblUFs->setCurrentIndex(i);
}

void TfrmConsultaCadastro::setCnpjCpf(const QString &documento)
{
    m_cnpjCpf = shared::ValidaCnpjCpf(documento) ? documento : QString();
    edtCnpjCpf->setText(m_cnpjCpf);
}

void TfrmConsultaCadastro::FormShow()
{
    TFPadraoFormGeral::FormShow();
    clbFontes->blockSignals(true);
    clbFontes->clear();
    for (const QString &f : {FonteSefaz(), FonteBrasilApi()}) {
        auto *item = new QListWidgetItem(f, clbFontes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (!configDefinida)
        config = LeConfiguracaoConsulta(m_conexao);
    if (!PossuiCertificado(config))
        clbFontes->item(0)->setCheckState(Qt::Unchecked);
    clbFontes->blockSignals(false);
    lblUFs->setVisible(clbFontes->item(0)->checkState() == Qt::Checked);
    dblUFs->setVisible(lblUFs->isVisible());
    if (m_cnpjCpf.isEmpty())
        edtCnpjCpf->setFocus();
    else
        btnConsultar->setFocus();
}

void TfrmConsultaCadastro::clbFontesClickCheck()
{
    auto *sefaz = clbFontes->item(0);
    if (sefaz && sefaz->checkState() == Qt::Checked && !PossuiCertificado(config)) {
        informa(QStringLiteral(
            "Para utilizar essa opção é necessário possuir certificado digital e ter configurado "
            "o sistema para emissão de NFe!"));
        clbFontes->blockSignals(true);
        sefaz->setCheckState(Qt::Unchecked);
        clbFontes->blockSignals(false);
    }
    const bool visivel = sefaz && sefaz->checkState() == Qt::Checked;
    lblUFs->setVisible(visivel);
    dblUFs->setVisible(visivel);
}

QStringList TfrmConsultaCadastro::fontesMarcadas() const
{
    QStringList lista;
    for (int i = 0; i < clbFontes->count(); ++i)
        if (clbFontes->item(i)->checkState() == Qt::Checked)
            lista << clbFontes->item(i)->text();
    return lista;
}

void TfrmConsultaCadastro::btnConsultarClick()
{
    for (QLineEdit *e : campos)
        e->clear();
    lblFonte->setText(QString());
    const QString uf = dblUFs->isVisible() ? dblUFs->currentData().toString() : QString();
    if (const auto falha = ValidaConsulta(edtCnpjCpf->text(), fontesMarcadas(),
                                          dblUFs->isVisible() ? uf : QStringLiteral("-"))) {
        informa(falha->mensagem);
        if (falha->foco == QLatin1String("dblUFs") && dblUFs->isVisible())
            dblUFs->setFocus();
        else if (falha->foco == QLatin1String("edtCnpjCpf"))
            edtCnpjCpf->setFocus();
        return;
    }
    m_cnpjCpf = shared::ApenasNumeros(edtCnpjCpf->text().trimmed());
    btngravar->setEnabled(false);
    TExecucaoConsulta ex;
    ex.cnpjCpf = m_cnpjCpf;
    ex.fontesMarcadas = fontesMarcadas();
    ex.ufDocumento = uf;
    ex.config = config;
    ex.fabrica = fabrica;
    ex.mensagem = informa;
    ex.aguarde = [](const QString &texto) {
        shared::uFuncoesKv::MostraAguarde(0, texto, false, texto.isEmpty());
    };
    const TResultadoConsulta r = ExecutaConsultas(ex);
    if (r.exibir)
        exibeDados(r.dados);
    btngravar->setEnabled(r.aplicar);
}

void TfrmConsultaCadastro::exibeDados(const TDadosConsulta &dados)
{
    const TDadosConsulta d = DadosExibidos(m_conexao, dados);
    const auto poe = [this](const char *rotulo, const QString &valor) {
        campos.value(QString::fromUtf8(rotulo))->setText(valor);
    };
    poe("IE:", d.inscricaoEstadual);
    poe("Razão Social:", d.razaoSocial);
    poe("Data Início Atividade:", d.dataInicioAtividade);
    poe("Nome Fantasia:", d.nomeFantasia);
    poe("Data Situação Cadastral:", d.dataSituacaoCadastral);
    poe("Situação Cadastral:", d.descSituacaoCadastral);
    poe("Email:", d.email);
    poe("CNAE:", d.cnaeFiscal.cnae);
    poe("Descrição CNAE:", d.cnaeFiscal.descricao);
    poe("Tipo:", d.endereco.tipo);
    poe("Logradouro:", d.endereco.logradouro);
    poe("Bairro:", d.endereco.bairro);
    poe("Número:", d.endereco.numero);
    poe("Complemento:", d.endereco.complemento);
    poe("CEP:", d.endereco.cep);
    poe("Município:", d.endereco.municipio);
    poe("Código Município:", d.endereco.codigoMunicipioIbge);
    poe("UF:", d.endereco.uf);
    lblFonte->setText(QStringLiteral("Fonte da Consulta: ") + d.fonteDados);
    // retDados is what the dialog shows.
    const auto le = [this](const char *rotulo) { return campos.value(QString::fromUtf8(rotulo))->text(); };
    retDados.cnpjCpf = edtCnpjCpf->text();
    retDados.inscricaoEstadual = le("IE:");
    retDados.razaoSocial = le("Razão Social:");
    retDados.dataInicioAtividade = le("Data Início Atividade:");
    retDados.nomeFantasia = le("Nome Fantasia:");
    retDados.dataSituacaoCadastral = le("Data Situação Cadastral:");
    retDados.descSituacaoCadastral = le("Situação Cadastral:");
    retDados.email = le("Email:");
    retDados.cnaeFiscal = {le("CNAE:"), le("Descrição CNAE:")};
    retDados.endereco = {le("Tipo:"),        le("Logradouro:"), le("Número:"),
                         le("Complemento:"), le("Bairro:"),     le("CEP:"),
                         le("UF:"),          le("Município:"),  le("Código Município:")};
}

void TfrmConsultaCadastro::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    done(QDialog::Accepted);
}

} // namespace tavil::backoffice
