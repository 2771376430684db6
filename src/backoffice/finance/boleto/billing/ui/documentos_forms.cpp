/*
 * Prints the payment booklet, the trade bill and the promissory note of a receivable, each from
 * its own dialog over a common base. The base holds the connection, makes named check boxes and
 * buttons, and shows a finished report through mostraVisualizacao. Each dialog reads the
 * instalments by id_ctarec, joins them with issuer and customer data and the options ticked, and
 * builds a report. id_ctarec must be set before the booklet or the trade bill is shown, as both
 * already read it in showEvent.
 */
#include "backoffice/finance/boleto/billing/ui/documentos_forms.h"

#include "backoffice/finance/boleto/billing/consultas_cobranca.h"
#include "backoffice/finance/boleto/billing/ui/avanca_enter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "backoffice/finance/boleto/billing/carne.h"
#include "backoffice/finance/boleto/billing/documentos_cobranca.h"
#include "backoffice/finance/boleto/billing/printing/dados_documentos.h"
#include "backoffice/finance/boleto/billing/printing/relatorios_cobranca.h"
#include "platform/core/field_type.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/ui/chave_pix_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

namespace {

// Both the hint shown in an unused note line and the mark that the line is unused: the booklet
// prints a line equal to this text as empty. If a user leaves it in place it may be saved as it
// stands, and it still counts as unused when read back.
const QString kObsPadrao = QStringLiteral("Digite aqui seu texto...");

// Takes the date from the server, so a workstation with a wrong clock doesn't change the date on a
// document or the one used for the PIX codes.
QDate HojeServidor(platform::db::Connection &conexao)
{
    return shared::LeDataHoraServidor(&conexao, u'D').toDateTime().date();
}

// The buttons at the right of one row.
QHBoxLayout *LinhaBotoes(std::initializer_list<QPushButton *> botoes)
{
    // The row has no parent yet; the caller's addLayout gives it one and with it ownership.
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton *b : botoes)
        linha->addWidget(b);
    return linha;
}

// "Imprimir apenas as pendentes" is available only with "Imprimir todas as parcelas", and cleared without it.
void LigaTodasPendentes(QCheckBox *todas, QCheckBox *pendentes)
{
    // toggled fires only on a change, so this does not set the starting state: a form whose first
    // box starts unticked must disable the second itself. Ticking the first box enables the second
    // but does not tick it. Using pendentes as context ends the connection when that box is
    // destroyed.
    QObject::connect(todas, &QCheckBox::toggled, pendentes, [pendentes](bool marcada) {
        pendentes->setEnabled(marcada);
        if (!marcada)
            pendentes->setChecked(false);
    });
}

} // namespace

// A null conexao means shared::ConexaoPrincipal, which must be set by then, and the connection has
// to outlive the form. The default preview is modal: exec returns after the user closes it, so a
// report owned by the calling method lives long enough.
TFormDocumentoCobranca::TFormDocumentoCobranca(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    mostraVisualizacao = [this](platform::report::Report &relatorio) {
        platform::report::ReportPreview previa(relatorio, this);
        previa.exec();
    };
}

QCheckBox *TFormDocumentoCobranca::caixa(const char *nome, const QString &texto, bool marcada)
{
    auto *c = new QCheckBox(texto, this);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(marcada);
    return c;
}

QPushButton *TFormDocumentoCobranca::botao(const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// ---------------------------------------------------------------------------------------------- booklet

TFormCarneFast::TFormCarneFast(QWidget *parent, platform::db::Connection *conexao)
    : TFormDocumentoCobranca(parent, conexao)
{
    setObjectName(QStringLiteral("FormCarneFast"));
    setWindowTitle(QStringLiteral("Carnê de pagamento"));
    auto *layout = new QVBoxLayout(this);
    CheckBoxTodasParcelas =
        caixa("CheckBoxTodasParcelas", QStringLiteral("Imprimir toda&s as parcelas"), false);
    CheckBoxParcelasPendentes =
        caixa("CheckBoxParcelasPendentes", QStringLiteral("Imprimir apenas as pendentes"), false);
    // Starts disabled because "all instalments" starts unticked and no toggled signal has come
    // yet.
    CheckBoxParcelasPendentes->setEnabled(false);
    CheckBoxCapa = caixa("CheckBoxCapa", QStringLiteral("Imprimir ca&pa"), false);
    CheckBoxContraCapa = caixa("CheckBoxContraCapa", QStringLiteral("Imprimir con&tra-capa"), false);
    CheckBoxCodigoBarras = caixa("CheckBoxCodigoBarras", QStringLiteral("Imprimir código de &barras"), false);
    auto *opcoes = new QGridLayout;
    opcoes->addWidget(CheckBoxTodasParcelas, 0, 0);
    opcoes->addWidget(CheckBoxParcelasPendentes, 0, 1);
    opcoes->addWidget(CheckBoxCapa, 1, 0);
    opcoes->addWidget(CheckBoxContraCapa, 1, 1);
    opcoes->addWidget(CheckBoxCodigoBarras, 2, 0);
    layout->addLayout(opcoes);
    layout->addWidget(new QLabel(QStringLiteral("Observações:"), this));
    // Line i is kept under the parameter i + 1, so EditObs[0] belongs to CARNE_OBS1; showEvent
    // reads them back by the same numbering. Each line is saved when its editing ends, so the text
    // stays even if the dialog is then cancelled.
    for (int i = 0; i < 4; ++i) {
        EditObs[i] = new QLineEdit(kObsPadrao, this);
        EditObs[i]->setObjectName(QStringLiteral("EditObs%1").arg(i + 1));
        EditObs[i]->setMaxLength(55);
        layout->addWidget(EditObs[i]);
        connect(EditObs[i], &QLineEdit::editingFinished, this, [this, i] {
            shared::GravaParametro(this->conexao(), QStringLiteral("CARNE_OBS%1").arg(i + 1),
                                   EditObs[i]->text(), QString());
        });
    }
    layout->addWidget(new QLabel(QStringLiteral("Pasta da cópia em PDF:"), this));
    // Shown for information only: the field is locked, but btnVisualizarClick takes the folder
    // from its text.
    edCaminhoPDF = new QLineEdit(QDir(platform::programFolder()).filePath(QStringLiteral("PDF")), this);
    edCaminhoPDF->setObjectName(QStringLiteral("edCaminhoPDF"));
    edCaminhoPDF->setReadOnly(true);
    edCaminhoPDF->setEnabled(false);
    layout->addWidget(edCaminhoPDF);
    btnVisualizar = botao("btnVisualizar", QStringLiteral("&Imprimir"));
    btnCancelar = botao("btnCancelar", QStringLiteral("&Cancelar"));
    layout->addLayout(LinhaBotoes({btnVisualizar, btnCancelar}));
    LigaTodasPendentes(CheckBoxTodasParcelas, CheckBoxParcelasPendentes);
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Lets the user choose the PIX account when one is needed for idConta. Closing that window
    // without accepting gives an empty string instead of an account id.
    escolheContaPix = [this](int idConta) {
        shared::TFApresentaChavePIX janela(this);
        janela.id_conta = idConta;
        return janela.exec() == QDialog::Accepted ? janela.id_accountbank : QString();
    };
    AvancaComEnter(this);
}

// Reads the notes again on each show and works out the receivable's place among its instalments
// for the label.
void TFormCarneFast::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (int i = 0; i < 4; ++i) {
        const QString obs = shared::LeParametro(conexao(), QStringLiteral("CARNE_OBS%1").arg(i + 1));
        // A note with nothing stored shows the hint text, which printing later turns back into an
        // empty line.
        EditObs[i]->setText(obs.isEmpty() ? kObsPadrao : obs);
    }
    const auto familia = FamiliaParcelas(conexao(), id_ctarec);
    // Counts from 1: the second of three instalments gives RotuloParcela(2, 3). A receivable not
    // found in its family keeps position 1, and the total is at least 1, so an empty family gives
    // 1 of 1.
    int posicao = 1;
    for (std::size_t i = 0; i < familia.size(); ++i)
        if (familia[i].idCtaRec == id_ctarec)
            posicao = int(i) + 1;
    m_rotulo = RotuloParcela(posicao, std::max<int>(1, int(familia.size())));
}

// Chooses the instalments, adds their PIX codes, builds the booklet, writes a PDF copy and shows
// the preview, then closes the dialog with accept. With no instalments it tells the user and stays
// open.
void TFormCarneFast::btnVisualizarClick()
{
    std::vector<TCupomCarne> cupons;
    QString rotulo = m_rotulo;
    // Tested first because this box can be ticked only while "all instalments" is ticked too; the
    // other order would hide it. The label then counts only the pending ones: two pending out of
    // five give RotuloParcela(1, 2). When only the chosen receivable is printed, m_rotulo keeps
    // its place in the whole family.
    if (CheckBoxParcelasPendentes->isChecked()) {
        cupons = FamiliaPendente(conexao(), id_ctarec);
        rotulo = RotuloParcela(1, std::max<int>(1, int(cupons.size())));
    } else if (CheckBoxTodasParcelas->isChecked()) {
        cupons = FamiliaParcelas(conexao(), id_ctarec);
        if (cupons.size() <= 1)
            rotulo = QStringLiteral("01/01");
    } else {
        cupons = CupomDaConta(conexao(), id_ctarec);
    }
    // Must stop here on an empty list, since cupons.front() below supplies the customer.
    if (cupons.empty()) {
        shared::MostraMensagem(
            QStringLiteral("Não há dados para exibir.\nVerifique os dados e tente novamente."),
            platform::MessageKind::Information);
        return;
    }
    TEscolhaContaPix escolha;
    escolha.escolhe = escolheContaPix;
    // Has to run before CuponsImpressao, because the report is built from these same coupons and
    // must find their PIX data already loaded.
    CarregaQRCodePIX(conexao(), cupons, ConfiguracaoPixInstalacao(conexao()), VerificaConfig, escolha,
                     HojeServidor(conexao()));
    TOpcoesCarne opcoes;
    // An untouched line still holds the hint, which must not be printed, so it becomes an empty
    // string.
    for (int i = 0; i < 4; ++i)
        opcoes.obs[i] = EditObs[i]->text() == kObsPadrao ? QString() : EditObs[i]->text();
    opcoes.barras = CheckBoxCodigoBarras->isChecked();
    opcoes.capa = CheckBoxCapa->isChecked();
    opcoes.contraCapa = CheckBoxContraCapa->isChecked();
    const TClienteCobranca cliente = LeClienteCobranca(conexao(), cupons.front().idCliente);
    auto relatorio = CriaRelatorioCarne(CuponsImpressao(cupons, rotulo), LeEmitenteDocumento(conexao()),
                                        ClienteDoCarne(cliente), opcoes);
    // The PDF copy the NF-e e-mail attaches, named from the receivable's own invoice.
    const QString numeroNota = TConsultasCobranca(conexao()).NumeroNotaDaConta(id_ctarec);
    // Read separately because cupons may hold the whole family, or only its pending part, and then
    // its first entry need not be the chosen receivable. If nothing is found, the file name is
    // built without a document number.
    const auto escolhida = CupomDaConta(conexao(), id_ctarec);
    const QString pasta = edCaminhoPDF->text();
    // Creates the folder and its missing parents; when it already exists nothing changes.
    QDir().mkpath(pasta);
    m_pdf = QDir(pasta).filePath(
        NomeArquivoCarne(numeroNota, escolhida.empty() ? QString() : escolhida.front().documento));
    // The prepared pages exist only after prepare succeeds, so the copy is exported just in that
    // case. The preview opens either way, and m_pdf holds the path built above even when no file
    // was written.
    if (relatorio->prepare())
        platform::report::exportPdf(relatorio->prepared(), m_pdf);
    mostraVisualizacao(*relatorio);
    accept();
}

// ------------------------------------------------------------------------------------------- trade bill

TFormDuplicataFast::TFormDuplicataFast(QWidget *parent, platform::db::Connection *conexao)
    : TFormDocumentoCobranca(parent, conexao)
{
    // Builds the form's fields over a preview of the bill. The preview labels stay empty until
    // showEvent, when id_ctarec is known.
    setObjectName(QStringLiteral("FormDuplicataFast"));
    setWindowTitle(QStringLiteral("Duplicata"));
    auto *layout = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    auto edit = [this, campos](const char *nome, const QString &rotulo, const QString &texto) {
        auto *e = new QLineEdit(texto, this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(100);
        campos->addRow(rotulo, e);
        return e;
    };
    // The texts given here last until the first show, where showEvent replaces three of them with
    // stored parameters. EditAte has no parameter, so its text is not kept beyond this dialog.
    EditDesconto = edit("EditDesconto", QStringLiteral("DESCONTO DE:"), QString());
    EditCondicoes = edit("EditCondicoes", QStringLiteral("COND. ESPECIAIS:"), QStringLiteral("A prazo"));
    EditAte = edit("EditAte", QStringLiteral("ATÉ:"), QStringLiteral("00 / 00 / 0000"));
    EditPracaPagto = edit("EditPracaPagto", QStringLiteral("PRAÇA DE PAGTO:"), QStringLiteral("Loja"));
    layout->addLayout(campos);
    mmFrase = new QPlainTextEdit(this);
    mmFrase->setObjectName(QStringLiteral("mmFrase"));
    mmFrase->setTabChangesFocus(true);
    mmFrase->setMaximumHeight(70);
    // Together with the length limit below, the filter keeps the phrase a single paragraph: it
    // stops Enter and flattens pasted line breaks.
    mmFrase->installEventFilter(this);
    // one paragraph of at most 220 characters
    shared::LimitaTamanhoTexto(mmFrase, kTamanhoFrase);
    layout->addWidget(mmFrase);
    auto *previa = new QGroupBox(this);
    previa->setObjectName(QStringLiteral("gbPrevia"));
    auto *grade = new QGridLayout(previa);
    // Puts the title at coluna and the value one column to its right. With an empty title the cell
    // at coluna stays free: lblEmitente, given column 0, lands in column 1 and leaves column 0 to
    // the logo, which spans rows 0 to 2. A new row must keep clear of these pairs of columns.
    auto rotulo = [this, grade](const char *nome, const QString &titulo, int linha, int coluna) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(nome));
        if (!titulo.isEmpty())
            grade->addWidget(new QLabel(titulo, this), linha, coluna);
        grade->addWidget(l, linha, coluna + 1);
        return l;
    };
    lblLogo = new QLabel(this);
    lblLogo->setObjectName(QStringLiteral("lblLogo"));
    lblLogo->setFixedSize(80, 60);
    lblLogo->setScaledContents(true);
    lblLogo->installEventFilter(this);
    grade->addWidget(lblLogo, 0, 0, 3, 1);
    lblEmitente = rotulo("lblEmitente", QString(), 0, 0);
    lblEmitenteEndereco = rotulo("lblEmitenteEndereco", QString(), 1, 0);
    lblEmitenteCep = rotulo("lblEmitenteCep", QString(), 2, 0);
    lblEmitenteFone = rotulo("lblEmitenteFone", QString(), 0, 2);
    lblEmitenteCnpj = rotulo("lblEmitenteCnpj", QString(), 1, 2);
    lblEmitenteIe = rotulo("lblEmitenteIe", QString(), 2, 2);
    lblValorFatura = rotulo("lblValorFatura", QStringLiteral("FATURA VALOR:"), 3, 0);
    lblNumeroFatura = rotulo("lblNumeroFatura", QStringLiteral("NÚMERO:"), 3, 2);
    lblValor = rotulo("lblValor", QStringLiteral("DUPLICATA VALOR:"), 4, 0);
    lblNumeroOrdem = rotulo("lblNumeroOrdem", QStringLiteral("Nº DE ORDEM:"), 4, 2);
    lblVencimento = rotulo("lblVencimento", QStringLiteral("VENCIMENTO:"), 5, 0);
    lblSacado = rotulo("lblSacado", QStringLiteral("SACADO:"), 6, 0);
    lblEndereco = rotulo("lblEndereco", QStringLiteral("ENDEREÇO:"), 7, 0);
    lblMunicipio = rotulo("lblMunicipio", QStringLiteral("MUNICÍPIO:"), 8, 0);
    lblEstado = rotulo("lblEstado", QStringLiteral("ESTADO:"), 8, 2);
    lblCep = rotulo("lblCep", QStringLiteral("CEP:"), 9, 0);
    lblCpfCnpj = rotulo("lblCpfCnpj", QStringLiteral("CPF/CNPJ:"), 10, 0);
    lblRgIe = rotulo("lblRgIe", QStringLiteral("RG/IE:"), 10, 2);
    lblExtenso = rotulo("lblExtenso", QStringLiteral("VALOR POR EXTENSO:"), 11, 0);
    lblExtenso->setWordWrap(true);
    layout->addWidget(previa);
    CheckBoxEnderecoCobranca =
        caixa("CheckBoxEnderecoCobranca", QStringLiteral("Utilizar o endereço de cobrança"), false);
    chbxDataEmissao =
        caixa("chbxDataEmissao", QStringLiteral("Utilizar a data de emissão do documento"), true);
    CheckBoxTodasParcelas =
        caixa("CheckBoxTodasParcelas", QStringLiteral("Imprimir todas as parcelas"), false);
    CheckBoxParcelasPendentes =
        caixa("CheckBoxParcelasPendentes", QStringLiteral("Imprimir apenas as pendentes"), false);
    CheckBoxParcelasPendentes->setEnabled(false);
    for (QCheckBox *c :
         {CheckBoxEnderecoCobranca, chbxDataEmissao, CheckBoxTodasParcelas, CheckBoxParcelasPendentes})
        layout->addWidget(c);
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
    layout->addLayout(LinhaBotoes({btnImprimir, btnCancelar}));
    LigaTodasPendentes(CheckBoxTodasParcelas, CheckBoxParcelasPendentes);
    connect(CheckBoxEnderecoCobranca, &QCheckBox::toggled, this, [this] { AtualizaEnderecos(); });
    connect(chbxDataEmissao, &QCheckBox::toggled, this, [this] { AtualizaEnderecos(); });
    // Sends the mouse events of these fields through eventFilter, which selects the whole text
    // after a click so that typing replaces it.
    for (QLineEdit *e : {EditDesconto, EditCondicoes, EditAte, EditPracaPagto})
        e->installEventFilter(this);
    const std::pair<QLineEdit *, const char *> parametros[] = {{EditDesconto, "DUPLICATA_DESCONTO"},
                                                               {EditCondicoes, "DUPLICATA_CONDICOES"},
                                                               {EditPracaPagto, "DUPLICATA_PRACA"}};
    // The named captures make copies of the structured bindings for each handler. chave points to
    // a string literal, so it stays valid long after this loop and its array are gone.
    for (const auto &[e, chave] : parametros)
        connect(e, &QLineEdit::editingFinished, this, [this, e = e, chave = chave] {
            shared::GravaParametro(this->conexao(), QLatin1String(chave), e->text(), QString());
        });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    AvancaComEnter(this);
}

// Restores the saved texts and fills the preview on each show. The three short fields come from
// parameters read through the connection, while the phrase comes from the local ini file, where
// btnImprimirClick saves it.
void TFormDuplicataFast::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditDesconto->setText(shared::LeParametro(conexao(), QStringLiteral("DUPLICATA_DESCONTO")));
    EditCondicoes->setText(shared::LeParametro(conexao(), QStringLiteral("DUPLICATA_CONDICOES")));
    EditPracaPagto->setText(shared::LeParametro(conexao(), QStringLiteral("DUPLICATA_PRACA")));
    const QString frase = shared::LeParametroIni(shared::ArquivoIniLocal, QStringLiteral("DUPLICATA"),
                                                 QStringLiteral("MSG"), platform::ftString, QString())
                              .toString();
    // Without a saved phrase the standard acknowledgement is composed around the issuer's name.
    // Once a bill has been printed with some phrase, that text is the one offered next time.
    mmFrase->setPlainText(
        !frase.isEmpty()
            ? frase
            : QStringLiteral("RECONHEÇO(EMOS) A EXATIDÃO DESTA DUPLICATA DE VENDA MERCANTIL/"
                             "PRESTAÇÃO DE SERVIÇOS, NA IMPORTÂNCIA ACIMA QUE PAGAREI(EMOS) À ") +
                  LeEmitenteDocumento(conexao()).nome +
                  QStringLiteral(", OU À SUA ORDEM NA PRAÇA E VENCIMENTO INDICADOS."));
    PreenchePrevia();
}

// Handles three cases: the phrase editor, a click on the logo, and a click on one of the line
// edits. Returning true keeps the event from the widget; the remaining events go on to QDialog.
bool TFormDuplicataFast::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == mmFrase) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // Swallows both Enter keys, so no line break can be typed into the phrase.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
                return true;
        } else if (evento->type() == QEvent::FocusOut) {
            QString texto = mmFrase->toPlainText();
            // Pasted text can still bring in breaks, so they turn into spaces when the editor
            // loses focus.
            texto.replace(u'\n', u' ').replace(u'\r', u' ').replace(QChar::ParagraphSeparator, u' ');
            // setPlainText resets the cursor and the undo history, so it is called only when
            // something was replaced.
            if (texto != mmFrase->toPlainText())
                mmFrase->setPlainText(texto);
        }
    } else if (objeto == lblLogo && evento->type() == QEvent::MouseButtonPress) {
        shared::MostraMensagem(
            QStringLiteral("Para alterar a logomarca, acesse o menu Configurações/Emitente."),
            platform::MessageKind::Information);
        return true;
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        // The filter runs before the line edit handles the release itself, so the selection is
        // queued to happen afterwards and isn't undone by the click. A release on the logo also
        // arrives here; the cast gives null and nothing is done.
        if (auto *e = qobject_cast<QLineEdit *>(objeto))
            QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(objeto, evento);
}

// Shows the chosen receivable as it would be printed, with its values, due date and amount in
// words, then its customer. Only this one receivable is previewed, even when all instalments are
// to be printed.
void TFormDuplicataFast::PreenchePrevia()
{
    const TEmitenteDocumento emitente = LeEmitenteDocumento(conexao());
    if (!emitente.logo.isNull())
        lblLogo->setPixmap(QPixmap::fromImage(emitente.logo));
    lblEmitente->setText(emitente.nome);
    lblEmitenteEndereco->setText(emitente.endereco);
    lblEmitenteCep->setText(emitente.cepCidadeUf);
    lblEmitenteFone->setText(QStringLiteral("Fone: ") + emitente.telefone);
    lblEmitenteCnpj->setText(QStringLiteral("CNPJ: ") + emitente.cnpj);
    lblEmitenteIe->setText(QStringLiteral("Insc. Estadual: ") + emitente.inscEstadual);
    const TParcelasDuplicata p =
        ParcelasDuplicata(conexao(), id_ctarec, CheckBoxParcelasPendentes->isChecked());
    lblValorFatura->setText(FormataValorDocumento(p.totalFatura));
    // The invoice number is at most the first 12 characters of the document: "1234567890-01"
    // becomes "1234567890-0". The order number below shows it whole. btnImprimirClick cuts it the
    // same way, so change both together.
    lblNumeroFatura->setText(p.escolhida.documento.left(12));
    lblValor->setText(FormataValorDocumento(p.escolhida.valor));
    lblNumeroOrdem->setText(p.escolhida.documento);
    lblVencimento->setText(p.escolhida.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    lblExtenso->setText(ExtensoMaiusculas(p.escolhida.valor));
    // Set before the addresses are filled, as AtualizaEnderecos returns early while this is 0.
    m_idCliente = p.escolhida.idCliente;
    AtualizaEnderecos();
}

// Rereads the customer and shows either the collection address or the other one, by the check box.
// The connected boxes can call it before a receivable is loaded, and then there is no customer to
// look up.
void TFormDuplicataFast::AtualizaEnderecos()
{
    if (m_idCliente == 0)
        return;
    const TClienteDocumento c =
        ClienteDaDuplicata(LeClienteCobranca(conexao(), m_idCliente), CheckBoxEnderecoCobranca->isChecked());
    lblSacado->setText(c.codigoNome);
    lblEndereco->setText(c.endereco);
    lblMunicipio->setText(c.municipio);
    lblEstado->setText(c.uf);
    lblCep->setText(c.cep);
    lblCpfCnpj->setText(c.cpfCnpj);
    lblRgIe->setText(c.rgIe);
}

// Reads the instalments and the customer again instead of taking them from the preview labels, so
// the print follows the boxes and data at the moment of the click. The dialog stays open
// afterwards, so another bill can be printed with other options.
void TFormDuplicataFast::btnImprimirClick()
{
    const TParcelasDuplicata p =
        ParcelasDuplicata(conexao(), id_ctarec, CheckBoxParcelasPendentes->isChecked());
    // p.parcelas was already read with the pending choice passed above, so nothing is filtered
    // here. Without "all instalments" the list holds just the chosen receivable.
    const std::vector<TCupomCarne> contas =
        CheckBoxTodasParcelas->isChecked() ? p.parcelas : std::vector<TCupomCarne>{p.escolhida};
    TDadosDuplicata d;
    // The issue date is the chosen receivable's own and serves for all the bills of this print;
    // with the box unticked it is the server's current date.
    d.dataEmissao = chbxDataEmissao->isChecked()
                        ? p.escolhida.emissao.toString(QStringLiteral("dd/MM/yyyy"))
                        : HojeServidor(conexao()).toString(QStringLiteral("dd/MM/yyyy"));
    d.valorFatura = FormataValorDocumento(p.totalFatura);
    d.numeroFatura = p.escolhida.documento.left(12);
    d.desconto = EditDesconto->text();
    d.condicoes = EditCondicoes->text();
    d.ate = EditAte->text();
    d.praca = EditPracaPagto->text();
    // Flattened here too, so the printed and saved phrase is a single line without depending on
    // the editor having lost focus first.
    d.mensagem = mmFrase->toPlainText().replace(u'\n', u' ').replace(u'\r', u' ');
    auto relatorio =
        CriaRelatorioDuplicata(DuplicatasImpressao(contas), LeEmitenteDocumento(conexao()),
                               ClienteDaDuplicata(LeClienteCobranca(conexao(), p.escolhida.idCliente),
                                                  CheckBoxEnderecoCobranca->isChecked()),
                               d);
    mostraVisualizacao(*relatorio);
    // Saved after the preview has closed, so a failure to write the ini file can't stop the
    // printing. It ends here because the phrase is only a default for the next time.
    try {
        shared::GravaParametroIni(shared::ArquivoIniLocal, QStringLiteral("DUPLICATA"), QStringLiteral("MSG"),
                                  platform::ftString, d.mensagem);
    } catch (const std::exception &) {
        // the routine has told the user
    }
}

// ------------------------------------------------------------------------------------- promissory note

TFormNotaPromissoria::TFormNotaPromissoria(QWidget *parent, platform::db::Connection *conexao)
    : TFormDocumentoCobranca(parent, conexao)
{
    // The dialog has only two options and no fields to load, so it needs no showEvent; the
    // receivable is first read when Imprime runs.
    setObjectName(QStringLiteral("FormNotaPromissoria"));
    setWindowTitle(QStringLiteral("Nota Promissória"));
    resize(450, 150);
    auto *layout = new QVBoxLayout(this);
    CheckBoxTodasParcelas =
        caixa("CheckBoxTodasParcelas", QStringLiteral("Imprimir todas as parcelas"), false);
    // Starts ticked but disabled, so the first time "all instalments" is ticked it offers only the
    // pending ones. Unticking that box clears this one, and ticking it again leaves this one
    // unticked.
    CheckBoxParcelasPendentes =
        caixa("CheckBoxParcelasPendentes", QStringLiteral("Imprimir apenas as pendentes"), true);
    CheckBoxParcelasPendentes->setEnabled(false);
    layout->addWidget(CheckBoxTodasParcelas);
    layout->addWidget(CheckBoxParcelasPendentes);
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar"));
    layout->addLayout(LinhaBotoes({btnImprimir, btnCancelar}));
    LigaTodasPendentes(CheckBoxTodasParcelas, CheckBoxParcelasPendentes);
    // Closes only after a note was shown; with no data the dialog stays open for another choice.
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (Imprime())
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    AvancaComEnter(this);
}

// Prints the notes of the receivable, or of all its instalments, and returns false when there are
// none to print.
bool TFormNotaPromissoria::Imprime()
{
    const bool todas = CheckBoxTodasParcelas->isChecked();
    // The pending box counts only together with todas, because it starts ticked while disabled. In
    // a dialog just opened both arguments are false and the single receivable is printed, pending
    // or not.
    const auto notas =
        NotasPromissoria(conexao(), id_ctarec, todas, todas && CheckBoxParcelasPendentes->isChecked());
    // The first note supplies the customer below, so an empty list has to end here.
    if (notas.empty()) {
        shared::MostraMensagem(
            QStringLiteral("Não há dados para exibir.\nVerifique os dados e tente novamente."),
            platform::MessageKind::Information);
        return false;
    }
    const TClienteCobranca c = LeClienteCobranca(conexao(), notas.front().idCliente);
    // The note has no address option, so the collection address is asked for here; the document
    // number and the CEP line are then replaced with forms suited to the note.
    TClienteDocumento cliente = ClienteDaDuplicata(c, true);
    // A customer with a CNPJ is identified by it even when a CPF is stored as well; the same test
    // picks the plural or singular promise below.
    cliente.cpfCnpj = !c.cnpj.isEmpty() ? c.cnpj : c.cpf;
    // One field carries the whole place line: CEP 12345-678, city Campinas and state SP give
    // "12345-678 Campinas-SP". It uses the collection address when there is one and the registered
    // address otherwise.
    cliente.cep = (c.cobranca.existe ? c.cobranca.cep + u' ' + c.cobranca.cidade + u'-' + c.cobranca.uf
                                     : c.cadastro.cep + u' ' + c.cadastro.cidade + u'-' + c.cadastro.uf);
    auto relatorio =
        CriaRelatorioPromissoria(NotasImpressao(notas), LeEmitenteDocumento(conexao()), cliente,
                                 !c.cnpj.isEmpty() ? QStringLiteral("Pagaremos por esta única via de")
                                                   : QStringLiteral("Pagarei por esta única via de"));
    mostraVisualizacao(*relatorio);
    return true;
}

} // namespace tavil::backoffice
