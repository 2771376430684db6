/*
 * Edits the bank accounts used for PIX QR codes in one dialog: a grid lists the stored accounts
 * and a detail panel below it shows or edits one. The first show fills the PIX bank list and loads
 * the accounts; moving to a row copies its account into the panel and into m_atual. modo switches
 * between browsing, with the grid enabled, and editing, with the panel enabled, and several
 * handlers test its flag m_edicao. A save lays the panel's values over m_atual, checks them,
 * registers the account at the service, stores it and reloads the grid.
 */
#include "backoffice/finance/boleto/billing/ui/config_pix_form.h"
#include "backoffice/finance/boleto/billing/consultas_cobranca.h"
#include "backoffice/finance/boleto/billing/ui/avanca_enter.h"
#include "shared/routines/registrations/registration_lookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/boleto/billing/carne.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace {

// cbUF is not editable, so setCurrentText in mostra selects a state only when it is spelled
// exactly as here. The chosen text is also what MunicipiosDaUF receives to list the cities.
const char *const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA",
                            "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN",
                            "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"};

} // namespace

// A null conexao falls back to shared::ConexaoPrincipal, which must then already be set because it
// is dereferenced here. The form keeps only a reference, so the connection has to outlive it. The
// widgets belong to their Qt parents and are not deleted by hand.
TFConfigPixBoleto::TFConfigPixBoleto(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FConfigPixBoleto"));
    setWindowTitle(QStringLiteral("Configuração de conta para geração de QRCode PIX"));
    resize(900, 640);
    auto *layout = new QVBoxLayout(this);
    DBGrid = new QTableWidget(0, 5, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("B. PIX"), QStringLiteral("Descrição"),
                                       QStringLiteral("Chave PIX"), QStringLiteral("Client ID"),
                                       QStringLiteral("Client Secret")});
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    // With this policy the grid builds its context menu from its own actions, so adding the action
    // to DBGrid is enough and no menu handler is needed.
    DBGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *ativar = new QAction(QStringLiteral("Ativar/Desativar"), DBGrid);
    DBGrid->addAction(ativar);
    layout->addWidget(DBGrid, 1);

    // The edit fields are children of this one widget, so modo can lock or release them together
    // with a single setEnabled.
    m_detalhe = new QWidget(this);
    auto *campos = new QFormLayout(m_detalhe);
    auto combo = [this](const char *nome) {
        auto *c = new QComboBox(m_detalhe);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    // A tamanho of 0 leaves Qt's default length limit in place; the certificate path and its
    // password use it.
    auto edit = [this](const char *nome, int tamanho) {
        auto *e = new QLineEdit(m_detalhe);
        e->setObjectName(QLatin1String(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };
    cbConta = combo("cbConta");
    cbBancoPix = combo("cbBancoPix");
    cbTipo = combo("cbTipo");
    for (const char *t : {"CNPJ/CPF", "E-MAIL", "TELEFONE", "ALEATÓRIA"})
        cbTipo->addItem(QString::fromUtf8(t));
    // Adding the first item to an empty combo selects it, so the index goes back to -1 and a new
    // account starts with no key type chosen.
    cbTipo->setCurrentIndex(-1);
    edtChavePix = edit("edtChavePix", 80);
    edtClientId = edit("edtClientId", 60);
    edtClientSecret = edit("edtClientSecret", 60);
    // Password echo only hides the characters on screen; text() still returns the real secret,
    // which doFormulario reads.
    edtClientSecret->setEchoMode(QLineEdit::Password);
    edtCertificado = edit("edtCertificado", 0);
    btnCertificado = new QPushButton(QStringLiteral("..."), m_detalhe);
    btnCertificado->setObjectName(QStringLiteral("btnCertificado"));
    edtSenhaCertificado = edit("edtSenhaCertificado", 0);
    edtSenhaCertificado->setEchoMode(QLineEdit::Password);
    lblCertificado = new QLabel(m_detalhe);
    lblCertificado->setObjectName(QStringLiteral("lblCertificado"));
    edtNome = edit("edtNome", 60);
    edtCnpjCpf = edit("edtCnpjCpf", 18);
    cbUF = combo("cbUF");
    for (const char *uf : kUFs)
        cbUF->addItem(QLatin1String(uf));
    cbCidade = combo("cbCidade");
    chkUsaNfce = new QCheckBox(QStringLiteral("Utilizar QRCode no documento de venda"), m_detalhe);
    chkUsaNfce->setObjectName(QStringLiteral("chkUsaNfce"));
    chkIntegrado = new QCheckBox(QStringLiteral("Ativo/Associado"), m_detalhe);
    chkIntegrado->setObjectName(QStringLiteral("chkIntegrado"));
    // A display-only box: it takes neither mouse nor keyboard, yet is not drawn as disabled during
    // an edit. Its state is set by mostra, and the grid's "Ativar/Desativar" action is the way to
    // change it.
    chkIntegrado->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkIntegrado->setFocusPolicy(Qt::NoFocus);
    lblAvisoEstatico =
        new QLabel(QStringLiteral("Atenção, PIX Estático selecionado! A conferência deverá ser feita "
                                  "manualmente em sua conta de destino, sempre que utilizado o QR-Code na "
                                  "Finalização da Venda!."),
                   m_detalhe);
    lblAvisoEstatico->setObjectName(QStringLiteral("lblAvisoEstatico"));
    lblAvisoEstatico->setWordWrap(true);
    lblAvisoEstatico->hide();
    auto *certificado = new QHBoxLayout;
    certificado->addWidget(edtCertificado);
    certificado->addWidget(btnCertificado);
    campos->addRow(QStringLiteral("Conta Tavil"), cbConta);
    campos->addRow(QStringLiteral("B. PIX"), cbBancoPix);
    campos->addRow(QStringLiteral("Tipo chave PIX"), cbTipo);
    campos->addRow(QStringLiteral("Chave PIX"), edtChavePix);
    campos->addRow(QStringLiteral("Client ID"), edtClientId);
    campos->addRow(QStringLiteral("Client Secret"), edtClientSecret);
    campos->addRow(QStringLiteral("Certificado"), certificado);
    campos->addRow(QString(), lblCertificado);
    campos->addRow(QStringLiteral("Senha do certificado"), edtSenhaCertificado);
    campos->addRow(QStringLiteral("Nome do Titular da Conta"), edtNome);
    campos->addRow(QStringLiteral("CNPJ/CPF do Titular da Conta"), edtCnpjCpf);
    campos->addRow(QStringLiteral("UF"), cbUF);
    campos->addRow(QStringLiteral("Cidade"), cbCidade);
    campos->addRow(QString(), chkUsaNfce);
    campos->addRow(QString(), chkIntegrado);
    campos->addRow(QString(), lblAvisoEstatico);
    layout->addWidget(m_detalhe);

    auto *botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char *nome, const QString &texto) {
        return NovoBotao(this, botoes, nome, texto);
    };
    btnIncluir = botao("btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar"));
    btnGravar = botao("btnGravar", QStringLiteral("Gravar"));
    btnCancelarRegistro = botao("btnCancelarRegistro", QStringLiteral("Cancelar"));
    botoes->addStretch();
    btnOK = botao("btnOK", QStringLiteral("OK"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
    layout->addLayout(botoes);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { Incluir(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    connect(btnCancelarRegistro, &QPushButton::clicked, this, [this] { CancelarRegistro(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // During an edit, OK asks first. Yes saves and closes, but a failed Gravar keeps the dialog
    // open with the values typed. Another answer drops the edit and stays in the dialog; the next
    // OK finds no edit pending and accepts.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (m_edicao) {
            if (shared::CaixaMensagem(QStringLiteral("Deseja Gravar os dados antes de sair."),
                                      QStringLiteral("Atenção"),
                                      platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
                CancelarRegistro();
                return;
            }
            if (!Gravar())
                return;
        }
        accept();
    });
    // These connections come after cbUF was filled, so filling it does not query cities for the
    // first state. cbBancoPix is filled later, with this handler connected, but bancoPixAlterado
    // returns at once outside an edit.
    connect(cbBancoPix, &QComboBox::currentIndexChanged, this, [this] { bancoPixAlterado(); });
    connect(cbConta, &QComboBox::currentIndexChanged, this, [this] { contaAlterada(); });
    connect(cbUF, &QComboBox::currentIndexChanged, this, [this] { ufAlterada(); });
    connect(chkUsaNfce, &QCheckBox::toggled, this, [this] { atualizaAviso(); });
    connect(edtCnpjCpf, &QLineEdit::editingFinished, this, [this] {
        edtCnpjCpf->setText(shared::MascaraCnpjCpf(shared::ApenasNumeros(edtCnpjCpf->text())));
    });
    connect(btnCertificado, &QPushButton::clicked, this, [this] {
        // Bank id 2 takes a PFX file and the others PEM, the same split bancoPixAlterado writes in
        // lblCertificado; change both together. An empty answer means the file dialog was
        // cancelled, and the path already in the field stays.
        const bool pfx = cbBancoPix->currentData().toInt() == 2;
        const QString arquivo =
            escolheCertificado(pfx ? QStringLiteral("Arquivos de certificado (*.PFX *.pfx)")
                                   : QStringLiteral("Arquivos de certificado (*.PEM *.pem)"));
        if (!arquivo.isEmpty())
            edtCertificado->setText(arquivo);
    });
    // Only the new row is taken from the signal's arguments. The edit flag keeps a row change from
    // overwriting values being typed, and the range test covers -1, which Qt sends when no cell is
    // current.
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (!m_edicao && linha >= 0 && std::size_t(linha) < m_contas.size())
            mostra(m_contas[std::size_t(linha)]);
    });
    connect(ativar, &QAction::triggered, this, [this] {
        const int linha = DBGrid->currentRow();
        if (linha < 0 || std::size_t(linha) >= m_contas.size())
            return;
        // A non-empty return is a refusal, shown to the user without reloading. On success the
        // list is read again so that the row's colour follows the new state, and the cursor goes
        // back to the same row.
        const QString recusa = AlternaAtivacaoContaPix(m_conexao, m_contas[std::size_t(linha)], m_edicao);
        if (!recusa.isEmpty()) {
            shared::MostraMensagem(recusa, MessageKind::Information);
            return;
        }
        Carrega();
        DBGrid->setCurrentCell(linha, 0);
    });
    // Both hooks get their defaults here and are called through the members later, so a
    // replacement set between construction and the first show also serves the bank list.
    configuracao = [this] { return ConfiguracaoPixInstalacao(m_conexao); };
    escolheCertificado = [this](const QString &filtro) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Certificado"), QString(), filtro);
    };
    // Each item carries a pair: position 0 is the account id, read by mostra and doFormulario, and
    // position 1 is its bank id, read by contaAlterada. Keep that order if more data is added.
    for (const TOpcaoCobranca &conta : TConsultasCobranca(m_conexao).ContasBancarias())
        cbConta->addItem(conta.descricao, QList<QVariant>{conta.id, conta.idBanco});
    cbConta->setCurrentIndex(-1);
    // Has to follow the creation of the grid, panel and buttons, since modo touches them all.
    modo(false);
    AvancaComEnter(this);
}

// Loads once, however often the dialog is shown again: a show event also arrives after a hide, and
// reloading then would add the banks a second time. The base class handles the event in every
// case.
void TFConfigPixBoleto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    shared::TBancosQRCodePIXItens bancos;
    const QString lista = bancos.GetBancos(
        configuracao(), shared::LeParametro(m_conexao, QStringLiteral("HABILITA_SICOOB_QRCODE")));
    // An empty or unreadable list leaves the combo without banks, and the accounts are still
    // loaded. The " - " between id and description is what doFormulario cuts the description at.
    if (!lista.isEmpty() && bancos.LeJson(lista))
        for (const auto &b : bancos.Items)
            cbBancoPix->addItem(QStringLiteral("%1 - %2").arg(b.idBank).arg(b.description), int(b.idBank));
    // The banks must be in the combo before Carrega, because mostra looks up the account's bank by
    // item data.
    cbBancoPix->setCurrentIndex(-1);
    Carrega();
}

// Rebuilds the grid from the database and shows the first account. Row i of the grid is
// m_contas[i], which the row and context menu handlers rely on, so the grid must not be sorted by
// itself. m_contas is replaced before the row count changes, as that change can move the current
// cell and call mostra. An empty list leaves the detail fields as they are.
void TFConfigPixBoleto::Carrega()
{
    m_contas = LeContasPix(m_conexao);
    DBGrid->setRowCount(int(m_contas.size()));
    for (int i = 0; i < int(m_contas.size()); ++i) {
        const TContaPix &c = m_contas[std::size_t(i)];
        // The texts follow the header's column order. The secret shows as eight asterisks whatever
        // its length, or as nothing when none is stored.
        const QStringList textos{QString::number(c.idBancoPix), c.descBancoPix, c.chavePix, c.clientId,
                                 c.clientSecret.isEmpty() ? QString() : QStringLiteral("********")};
        for (int col = 0; col < 5; ++col) {
            auto *item = new QTableWidgetItem(textos[col]);
            item->setForeground(c.integrado == QLatin1String("S") ? QColor(0, 128, 0)
                                                                  : QColor(128, 128, 128));
            // The table takes ownership of the item and deletes the one it replaces, so reloading
            // does not pile up items.
            DBGrid->setItem(i, col, item);
        }
    }
    if (!m_contas.empty())
        mostra(m_contas.front());
}

// The grid and the panel are enabled in turn, so the shown account can't change under an edit. OK
// and the dialog's own cancel button stay enabled in both states.
void TFConfigPixBoleto::modo(bool edicao)
{
    // Must be set before bancoPixAlterado runs below, since that method does nothing while the
    // flag is false.
    m_edicao = edicao;
    DBGrid->setEnabled(!edicao);
    m_detalhe->setEnabled(edicao);
    btnIncluir->setEnabled(!edicao);
    btnAlterar->setEnabled(!edicao);
    btnGravar->setEnabled(edicao);
    btnCancelarRegistro->setEnabled(edicao);
    if (edicao)
        bancoPixAlterado();
}

// Fills the panel from an account and keeps a copy in m_atual, from which doFormulario later
// starts. The certificate path and password are not filled here, so Gravar and CancelarRegistro
// clear them.
void TFConfigPixBoleto::mostra(const TContaPix &c)
{
    m_atual = c;
    // Keeps the combo handlers quiet while the fields are only half filled. Without the block on
    // cbUF, the cities would be queried once by the signal and again by the direct call below.
    const QSignalBlocker b1(cbConta), b2(cbBancoPix), b3(cbUF);
    cbConta->setCurrentIndex(-1);
    // The item data is a pair, so the id alone can't be found with findData. An account missing
    // from the list leaves the combo at -1.
    for (int i = 0; i < cbConta->count(); ++i)
        if (cbConta->itemData(i).toList().value(0).toInt() == c.idConta)
            cbConta->setCurrentIndex(i);
    cbBancoPix->setCurrentIndex(cbBancoPix->findData(c.idBancoPix));
    cbTipo->setCurrentIndex(cbTipo->findText(c.tipo));
    edtChavePix->setText(c.chavePix);
    edtClientId->setText(c.clientId);
    edtClientSecret->setText(c.clientSecret);
    edtNome->setText(c.nome);
    edtCnpjCpf->setText(c.cnpjCpf);
    chkUsaNfce->setChecked(c.usaNfce == QLatin1String("S"));
    chkIntegrado->setChecked(c.integrado == QLatin1String("S"));
    if (const auto uf = shared::UFDaCidade(m_conexao, c.idCidade))
        cbUF->setCurrentText(*uf);
    // Called directly because the signal is blocked, and before the city is chosen because it
    // empties and refills cbCidade.
    ufAlterada();
    cbCidade->setCurrentIndex(cbCidade->findData(c.idCidade));
    // toggled fires only when a box changes state and the bank combo is blocked, so the warning is
    // brought up to date explicitly.
    atualizaAviso();
}

// Starts from a new TContaPix, which mostra puts in m_atual, so nothing of the account shown
// before is carried into the new one. The company's name, CNPJ and city are offered as holder data
// when its record is found. modo comes after mostra because it enables the API fields by the bank
// then selected.
void TFConfigPixBoleto::Incluir()
{
    TContaPix c;
    if (const auto e = TConsultasCobranca(m_conexao).Empresa()) {
        c.nome = e->nome;
        c.cnpjCpf = shared::MascaraCnpjCpf(shared::ApenasNumeros(e->cnpj));
        c.idCidade = e->idCidade;
    }
    mostra(c);
    modo(true);
    cbConta->setFocus();
}

void TFConfigPixBoleto::Alterar()
{
    modo(true);
    // mostra changed cbConta with its signals blocked, so the sales document box is adjusted to
    // this account's bank here.
    contaAlterada();
    cbConta->setFocus();
}

void TFConfigPixBoleto::CancelarRegistro()
{
    // The edit flag falls before the reload, so that row changes during Carrega can show their
    // account again.
    modo(false);
    edtCertificado->clear();
    edtSenhaCertificado->clear();
    Carrega();
}

// Starts from m_atual so that values without an editable field, such as integrado, survive the
// edit. Without a selection the account and city become 0 but the bank becomes -1, because 0 is a
// bank id of its own. The secret and the certificate password are not trimmed, since a space may
// be part of them.
TContaPix TFConfigPixBoleto::doFormulario() const
{
    TContaPix c = m_atual;
    c.idConta = cbConta->currentIndex() < 0 ? 0 : cbConta->currentData().toList().value(0).toInt();
    c.idBancoPix = cbBancoPix->currentIndex() < 0 ? -1 : cbBancoPix->currentData().toInt();
    // Takes all after the first separator: "7 - A - B" gives "A - B", so a description that
    // contains " - " stays whole.
    c.descBancoPix = cbBancoPix->currentIndex() < 0
                         ? QString()
                         : cbBancoPix->currentText().section(QStringLiteral(" - "), 1);
    c.tipo = cbTipo->currentText();
    c.chavePix = edtChavePix->text().trimmed();
    c.clientId = edtClientId->text().trimmed();
    c.clientSecret = edtClientSecret->text();
    c.certificado = edtCertificado->text().trimmed();
    c.senhaCertificado = edtSenhaCertificado->text();
    c.nome = edtNome->text().trimmed();
    c.cnpjCpf = edtCnpjCpf->text().trimmed();
    c.idCidade = cbCidade->currentIndex() < 0 ? 0 : cbCidade->currentData().toInt();
    c.usaNfce = chkUsaNfce->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    return c;
}

// Returns true only when the account was checked, registered and stored. Until then the edit stays
// open with its values, so the user can correct them and try again; the OK button uses the result
// to decide whether to close.
bool TFConfigPixBoleto::Gravar()
{
    TContaPix c = doFormulario();
    const TVerificacaoContaPix v = VerificaContaPix(c);
    if (!v.ok) {
        shared::MostraMensagem(v.mensagem, MessageKind::Information);
        // Ties the field name in the check's answer to the widget to focus: "cidade" goes to
        // cbCidade. A name not in this table leaves the focus where it was, so a new checked field
        // needs an entry.
        const std::pair<const char *, QWidget *> focos[] = {{"conta", cbConta},
                                                            {"banco", cbBancoPix},
                                                            {"chave", edtChavePix},
                                                            {"cnpjCpf", edtCnpjCpf},
                                                            {"cidade", cbCidade},
                                                            {"nome", edtNome},
                                                            {"tipo", cbTipo},
                                                            {"clientId", edtClientId},
                                                            {"clientSecret", edtClientSecret},
                                                            {"certificado", edtCertificado},
                                                            {"senhaCertificado", edtSenhaCertificado}};
        for (const auto &[campo, w] : focos)
            if (v.campo == QLatin1String(campo))
                w->setFocus();
        return false;
    }
    // Registration comes before the local save, so a refusal changes nothing in the database.
    if (!RegistraContaPix(configuracao(), c, cbCidade->currentText()))
        return false;
    GravaContaPix(m_conexao, c);
    modo(false);
    edtCertificado->clear();
    edtSenhaCertificado->clear();
    Carrega();
    return true;
}

// Bank 0 is the choice without API access, so its credential fields are locked. With nothing
// selected currentData also converts to 0, which is why the index is tested as well: index -1 only
// locks the fields, while bank 0 also empties the client ID, the secret and the certificate path.
// Bank 2 unlocks them and asks for a PFX.
void TFConfigPixBoleto::bancoPixAlterado()
{
    if (!m_edicao)
        return;
    const int banco = cbBancoPix->currentData().toInt();
    const bool api = cbBancoPix->currentIndex() >= 0 && banco != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{edtClientId, edtClientSecret, edtCertificado,
                                                       btnCertificado, edtSenhaCertificado})
        w->setEnabled(api);
    if (cbBancoPix->currentIndex() >= 0 && banco == 0) {
        edtClientId->clear();
        edtClientSecret->clear();
        edtCertificado->clear();
    }
    lblCertificado->setText(banco == 2 ? QStringLiteral("O certificado informado precisa ser do tipo .PFX.")
                                       : QStringLiteral("O certificado informado precisa ser do tipo .PEM."));
    atualizaAviso();
}

// Hides the sales document box for banks that BancoSemQrCodeVenda reports. Without an account the
// bank id passed is 0.
void TFConfigPixBoleto::contaAlterada()
{
    const int idBanco = cbConta->currentIndex() < 0 ? 0 : cbConta->currentData().toList().value(1).toInt();
    const bool oculta = BancoSemQrCodeVenda(idBanco, ListaBancosSemQrCodeVenda());
    chkUsaNfce->setVisible(!oculta);
    // A hidden box would keep its tick and doFormulario would still store "S". Clearing it also
    // updates the warning through its toggled signal.
    if (oculta)
        chkUsaNfce->setChecked(false);
}

// Refills the cities of the selected state and leaves none chosen, so a city of the former state
// can't remain selected. A caller that wants a city has to select it afterwards, as mostra does.
void TFConfigPixBoleto::ufAlterada()
{
    const QSignalBlocker bloqueio(cbCidade);
    cbCidade->clear();
    for (const auto &[id, nome] : shared::MunicipiosDaUF(m_conexao, cbUF->currentText()))
        cbCidade->addItem(nome.trimmed(), id);
    cbCidade->setCurrentIndex(-1);
}

// Fills only the two fields that this warning depends on from the panel and leaves the decision to
// AvisoPixEstatico. No bank is passed as -1, so that it isn't taken for bank 0.
void TFConfigPixBoleto::atualizaAviso()
{
    TContaPix c;
    c.usaNfce = chkUsaNfce->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    c.idBancoPix = cbBancoPix->currentIndex() < 0 ? -1 : cbBancoPix->currentData().toInt();
    lblAvisoEstatico->setVisible(AvisoPixEstatico(c));
}

} // namespace tavil::backoffice
