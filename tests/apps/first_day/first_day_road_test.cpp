// A store's first day, through the windows, offscreen: a data folder made by tavil-setup as "make run" does,
// the first start as SUPERVISOR (new password, company data), a nature of operation with its ICMS rate, a
// customer and two products typed into their forms, "Parâmetros" > "Configuração NF-e" starting Fiscor and
// Fiscor's settings window (A1 certificate file, libraries, homologation: series 99 of model 55), and a sale
// invoice with the two products picked from the item editor's search list, paid "A Vista", "&Finalizar", the
// NF-e dialog's "Transmitir" to the tax-authority stand-in (status 100), the DANFE kept as PDF and PNG, the
// sale browse's "Visualizar DANFE" showing the DANFE in the program's viewer, and "Alterar" on the authorised
// invoice (refused with its reason); Fiscor's list on the same database: F5 "Consultar" showing the
// authority's answer and F7 the DANFE in the viewer, PageDown moving through it; then TavilCfe on the same
// folder: the supervisor's login, F2 offering the NFC-e settings (homologation, CSC, the A1 file, the
// automatic contingency), the register opened, the first item rung up and paid in cash (NFC-e authorised),
// the authority stopped and the next sale issued in the contingency the till offers, the authority back,
// "Sair da Contingência" and the resend authorised, and "F7 - Vendas Emitidas" exporting the receipt as PDF
// to the program's viewer. Every step leaves a screenshot in <build>/screenshots/primeiro_dia_*.png.
#include <functional>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

#include "../../fiscal/issuing/sefaz_programa.h"
#include "../../fiscal/issuing/sefaz_teste.h"
#include "apps/tavilcfe/tavilcfe_forms.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/main/program_state.h"
#include "backoffice/main/ui/company_form.h"
#include "backoffice/main/ui/login_forms.h"
#include "backoffice/main/ui/main_window.h"
#include "backoffice/main/ui/tavilstore_program.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/products/cancelled_document_locations.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/tax/estados.h"
#include "backoffice/registrations/tax/ui/uma_taxa.h"
#include "fiscal/certificates/ui/form_confg_avancada_certificado.h"
#include "fiscal/danfe/form/saida_danfe_estacao.h"
#include "fiscal/issuing/ui/dialogos_nfe.h"
#include "fiscal/issuing/ui/frm_status.h"
#include "installed_forms.h"
#include "issuer/ui/form_configuracoes.h"
#include "issuer/ui/form_principal.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/db/firebird_root.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sale/ui/program_body.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/desktop/mostra_pdf.h"
#include "shared/routines/finance/ui/credito_ganchos_ui.h"
#include "shared/routines/finance/ui/finance_prompts_ui.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/taxes/ui/tax_prompts_ui.h"
#include "shared/routines/ui/application.h"
#include "shared/routines/ui/ui_hooks.h"
#include "support/other_user_folders.h"
#include "support/pdf_viewers.h"
#include "support/recording_message_hook.h"
#include "support/roteiro_janelas.h"
#include "support/widget_overlaps.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Absolute: the programs move the working folder to their own.
const QString kFotos = QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR)).absoluteFilePath();
// What "make run" hands tavil-setup: the reference tables and the schema packages beside them.
const QString kDadosReferencia = QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/data")).absoluteFilePath();
const QString kPacotesSchemas = QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/schemas")).absoluteFilePath();
// TavilStore's body runs in this test: its executable's folder is the one the programs are built into.
const QString kPastaProgramas = QFileInfo(QStringLiteral(TAVIL_FISCOR_BIN)).absolutePath();

shared::TAplicacao &app()
{
    static int argc = 1;
    static char nome[] = "test_apps_first_day_road";
    static char *argv[] = {nome, nullptr};
    static auto *a = new shared::TAplicacao(argc, argv);
    return *a;
}

void Foto(QWidget *w, const QString &nome)
{
    QApplication::processEvents();
    QDir().mkpath(kFotos);
    EXPECT_TRUE(w->grab().save(kFotos + QStringLiteral("/primeiro_dia_%1.png").arg(nome)))
        << nome.toStdString();
}

// Records the programs started instead of starting them.
class Lancador : public shared::LancadorDesktop
{
public:
    QStringList programas;
    bool iniciaPrograma(const QString &programa, const QStringList &, const QString &) override
    {
        programas << programa;
        return true;
    }
    bool abreComAplicativo(const QString &alvo) override
    {
        programas << alvo;
        return true;
    }
};

template <typename W> W *Filho(QWidget *pai, const char *nome)
{
    auto *w = pai->findChild<W *>(QLatin1String(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// Types into a field as a person does: focus, the keys, then Tab to leave it.
void Digita(QWidget *campo, const QString &texto, bool sai = true)
{
    if (!campo)
        return;
    campo->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(campo)) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
    }
    QTest::keyClicks(campo, texto);
    if (sai)
        QTest::keyClick(campo, Qt::Key_Tab);
}

void Escolhe(QComboBox *combo, const QString &texto)
{
    if (!combo)
        return;
    const int i = combo->findText(texto, Qt::MatchContains);
    EXPECT_GE(i, 0) << texto.toStdString() << " in " << combo->objectName().toStdString();
    combo->setFocus();
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

void Enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

TFormBrowse *Browse(TForm_Principal &p)
{
    QApplication::processEvents();
    auto *b = p.findChild<TFormBrowse *>();
    EXPECT_NE(b, nullptr);
    return b;
}

QString Valor(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query q(c, sql);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

class PrimeiroDia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A user of a fresh machine: the per-user folder (tavil_local.ini, "tef.kv") starts empty.
        qputenv("XDG_DATA_HOME", pastaTemp.filePath(QStringLiteral("usuario")).toUtf8());
        app();
        roteiro.inicia();
        roteiro.relato = [this] { return mensagens(); };
        ASSERT_TRUE(pastaTemp.isValid());
        pasta = QFileInfo(pastaTemp.filePath(QStringLiteral("dados"))).absoluteFilePath();
        // A second user of the machine: the shared temporary folder already holds the first user's
        // "tavil-pdf", and the session has no runtime folder of its own.
        temporaria = QFileInfo(pastaTemp.filePath(QStringLiteral("tmp"))).absoluteFilePath();
        ASSERT_TRUE(test::PastaDeOutroUsuario(temporaria, QStringLiteral("tavil-pdf")));
        qputenv("TMPDIR", QFile::encodeName(temporaria));
        qunsetenv("XDG_RUNTIME_DIR");
        // The authority stand-in runs, and the set-up points the data folder at it (what "make run
        // SEFAZ_STANDIN=..." does).
        sefaz = std::make_unique<test::AutoridadeDeTeste>(QStringLiteral(TAVIL_SEFAZ_STANDIN_BIN),
                                                          pastaTemp.filePath(QStringLiteral("sefaz")));
        ASSERT_TRUE(sefaz->inicia());
        QProcess setup;
        setup.start(QStringLiteral(TAVIL_SETUP_BIN),
                    {pasta, QStringLiteral("--reference"), kDadosReferencia, QStringLiteral("--schemas"),
                     kPacotesSchemas, QStringLiteral("--sefaz-standin"), sefaz->pasta()});
        ASSERT_TRUE(setup.waitForFinished(-1));
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        EXPECT_TRUE(QString::fromUtf8(setup.readAllStandardOutput())
                        .contains(QStringLiteral("schemas NF-e e NFC-e: ")));
        platform::setProgramFolder(pasta);
        platform::setExecutableFolder(kPastaProgramas);
        hook = test::RecordingMessageHook::install();
        hook->defaultAnswer = platform::AnswerYes;
        lancador = std::make_shared<Lancador>();
        anteriorLancador = shared::instalaLancadorDesktop(lancador);
        anteriorSono = platform::setSleeper([](std::chrono::milliseconds) {});
        // What TavilStore's program installs before its body runs.
        shared::InstalaGanchosInterface();
        shared::InstalaGanchosTributos();
        shared::InstalaGanchosFinanceiro();
        shared::InstalaGanchosCredito();
        InstalaLocaisCancelamento();
        fiscal::InstalaSaidaDANFEEstacao();
        shared::InstalaJanelaVisualizadorPdf();
        fiscal::InstalaStatusNFe();
        fiscal::InstalaDialogosNFe();
        InstalaFormulariosTavilStore();
        issuer::TFormConfiguracoes::DefineFonteImpressoras([] { return QStringList(); });
    }
    void TearDown() override
    {
        RestauraAmbiente("TMPDIR", tmpAntes);
        RestauraAmbiente("XDG_RUNTIME_DIR", runtimeAntes);
        platform::setSleeper(anteriorSono);
        test::FechaVisualizadoresPdf();
        shared::InstalaVisualizadorPdf({});
        shared::instalaLancadorDesktop(anteriorLancador);
        platform::setProgramFolder(QString());
        platform::setExecutableFolder(QString());
    }

    QString mensagens() const { return hook->texts().join(QStringLiteral(" | ")); }
    static void RestauraAmbiente(const char *nome, const QByteArray &valor)
    {
        if (valor.isNull())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    }
    // The document the viewer shows lies in a folder of this user's own, never in the first user's
    // "tavil-pdf", under its own name.
    void ConfereArquivoVisto(const QString &arquivo, const QString &inicioNome) const
    {
        const QFileInfo info(arquivo);
        EXPECT_TRUE(test::PastaSoDoUsuario(info.absolutePath())) << arquivo.toStdString();
        EXPECT_FALSE(arquivo.startsWith(temporaria + QStringLiteral("/tavil-pdf/"))) << arquivo.toStdString();
        EXPECT_TRUE(info.fileName().startsWith(inicioNome) && info.suffix() == QLatin1String("pdf"))
            << arquivo.toStdString();
    }

    // The steps once the main window shows, each through its windows.
    void Natureza(TForm_Principal &p);
    void Cliente(TForm_Principal &p);
    void Produtos(TForm_Principal &p);
    void Fiscor(TForm_Principal &p);
    void Venda(TForm_Principal &p);
    void ListaFiscor();
    // The access key of the NF-e of series 99 (digits only).
    QString chaveDaNota99() const
    {
        QString chave =
            Valor(*shared::ConexaoPrincipal,
                  QStringLiteral("select N.ID_NFE from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = "
                                 "N.ID_NFVENDA where V.NF_SERIE = '99' and V.NF_MODELO = '55'"));
        chave.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return chave;
    }

    QTemporaryDir pastaTemp;
    QString temporaria;
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    const QByteArray runtimeAntes = qgetenv("XDG_RUNTIME_DIR");
    QString pasta;
    std::shared_ptr<test::RecordingMessageHook> hook;
    std::shared_ptr<Lancador> lancador;
    std::shared_ptr<shared::LancadorDesktop> anteriorLancador;
    platform::Sleeper anteriorSono;
    std::unique_ptr<test::AutoridadeDeTeste> sefaz;
    test::Roteiro roteiro;
    int linhas = 0;
};

void PrimeiroDia::Natureza(TForm_Principal &p)
{
    roteiro.passo("TFormCadNaturezas", [](QWidget *w) {
        Foto(w, QStringLiteral("naturezas"));
        Filho<QPushButton>(w, "btnNovo")->click();
        static_cast<QDialog *>(w)->reject();
    });
    roteiro.passo("TFormCadUmaNatureza", [](QWidget *w) {
        Digita(Filho<QLineEdit>(w, "KvDBEditDescricao"), QStringLiteral("VENDA DE MERCADORIA"));
        Escolhe(Filho<QComboBox>(w, "DBLookupComboBoxCFOP"), QStringLiteral("5102"));
        if (auto *f = Filho<QCheckBox>(w, "CheckBoxGeraFinanceiro"); f && !f->isChecked())
            f->click();
        // "+" beside "Taxa": the ICMS rate of the nature, registered on the spot.
        Filho<QPushButton>(w, "btnTaxaIncluir")->click();
        Foto(w, QStringLiteral("natureza"));
        Filho<QPushButton>(w, "btngravar")->click();
    });
    roteiro.passo("TFormUmaTaxa", [](QWidget *w) {
        auto *t = static_cast<TFormUmaTaxa *>(w);
        // The rate's cells typed one after the other: code, description, ICMS base and the rate of SP.
        const int sp =
            TFormUmaTaxa::kPrimeiraColunaUF + int(EstadosBrasileiros().indexOf(QStringLiteral("SP")));
        const std::pair<int, QString> celulas[] = {
            {TFormUmaTaxa::kColunaTaxa, QStringLiteral("018")},
            {TFormUmaTaxa::kColunaDescricao, QStringLiteral("ICMS 18%")},
            {TFormUmaTaxa::kColunaBaseIcms, QStringLiteral("100")},
            {sp, QStringLiteral("18")}};
        for (const auto &[coluna, texto] : celulas) {
            t->DBGridTaxa->setFocus();
            t->DBGridTaxa->setCurrentCell(0, coluna);
            QTest::keyClick(t->DBGridTaxa, Qt::Key_F2);
            QWidget *editor = QApplication::focusWidget();
            ASSERT_NE(editor, t->DBGridTaxa) << "the cell opens for typing";
            QTest::keyClicks(editor, texto);
            Enter(editor);
            QApplication::processEvents();
        }
        EXPECT_EQ(t->DBGridTaxa->item(0, TFormUmaTaxa::kColunaTaxa)->text(), QStringLiteral("018"));
        EXPECT_EQ(t->DBGridTaxa->item(0, sp)->text(), QStringLiteral("18"));
        Foto(w, QStringLiteral("taxa"));
        Filho<QPushButton>(w, "btngravar")->click();
    });
    p.Item(QStringLiteral("Naturezas1"))->trigger();
    EXPECT_EQ(Valor(*shared::ConexaoPrincipal, QStringLiteral("select count(*) from TB_NAT_OPERACAO")),
              QStringLiteral("1"))
        << mensagens().toStdString();
}

void PrimeiroDia::Cliente(TForm_Principal &p)
{
    p.Botao(QStringLiteral("ImageButtonClientes"))->Click();
    TFormBrowse *browse = Browse(p);
    ASSERT_NE(browse, nullptr);
    Foto(browse, QStringLiteral("clientes"));
    // The browse's menus sit in the main window: no letter of the main menu is one of theirs (Alt+A is the
    // browse's "Arquivo", never the main menu's update).
    {
        const auto letras = [](QMenuBar *barra) {
            QStringList l;
            for (QAction *a : barra->actions())
                if (const qsizetype i = a->text().indexOf(QLatin1Char('&'));
                    i >= 0 && i + 1 < a->text().size())
                    l << a->text().at(i + 1).toLower();
            return l;
        };
        const QStringList doBrowse = letras(browse->menuBar());
        EXPECT_FALSE(doBrowse.isEmpty());
        for (const QString &l : letras(p.menuBar()))
            EXPECT_FALSE(doBrowse.contains(l)) << l.toStdString();
    }
    EXPECT_TRUE(browse->ImageButtonNovo->isEnabled());
    roteiro.passo("FormCadClientes", [](QWidget *w) {
        Digita(Filho<QLineEdit>(w, "EditCNPJ"), QStringLiteral("52998224725"));
        Digita(Filho<QLineEdit>(w, "KvDBEditNOMEPF"), QStringLiteral("MARIA DA SILVA"));
        Digita(Filho<QLineEdit>(w, "KvDBEditCEP"), QStringLiteral("01310100"));
        Escolhe(Filho<QComboBox>(w, "cbTipoEndereco"), QStringLiteral("Avenida"));
        Digita(Filho<QLineEdit>(w, "KvDBEditLogradouro"), QStringLiteral("PAULISTA"));
        Digita(Filho<QLineEdit>(w, "KvDBEditNumero"), QStringLiteral("1000"));
        Digita(Filho<QLineEdit>(w, "KvDBEditBairro"), QStringLiteral("BELA VISTA"));
        Escolhe(Filho<QComboBox>(w, "ComboBoxUF"), QStringLiteral("SP"));
        Escolhe(Filho<QComboBox>(w, "dblCIDADE_SIS"), QStringLiteral("São Paulo"));
        Foto(w, QStringLiteral("cliente"));
        Filho<QPushButton>(w, "BitBtnOK")->click();
    });
    // After a save the browse offers the next new customer: closed.
    roteiro.passo("FormCadClientes", [](QWidget *w) { Filho<QPushButton>(w, "BitBtnCancelar")->click(); });
    browse->ImageButtonNovo->Click();
    EXPECT_EQ(Valor(*shared::ConexaoPrincipal, QStringLiteral("select count(*) from TB_CLIENTE")),
              QStringLiteral("1"))
        << mensagens().toStdString();
}

void PrimeiroDia::Produtos(TForm_Principal &p)
{
    p.Botao(QStringLiteral("ImageButtonEstoque"))->Click();
    TFormBrowse *browse = Browse(p);
    ASSERT_NE(browse, nullptr);
    const struct
    {
        const char *descricao, *preco, *ncm;
    } produtos[] = {{"CAFE EM PO 500G", "18,90", "09012100"}, {"ARROZ TIPO 1 5KG", "25,90", "10063021"}};
    for (const auto &produto : produtos)
        roteiro.passo("FormCadEstoque", [this, produto](QWidget *w) {
            // the form opens on "Descrição"
            EXPECT_EQ(QApplication::focusWidget(), Filho<QLineEdit>(w, "KvDBEditDescricao"))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : "nenhum");
            Digita(Filho<QLineEdit>(w, "KvDBEditDescricao"), QString::fromUtf8(produto.descricao));
            Escolhe(Filho<QComboBox>(w, "dblEST_TIPO_ITEM_SIS"), QStringLiteral("MERCADORIA PARA REVENDA"));
            Digita(Filho<QLineEdit>(w, "KvDBEditPreco"), QString::fromLatin1(produto.preco));
            Digita(Filho<QLineEdit>(w, "KvDBEditQuantidade"), QStringLiteral("50")); // the opening stock
            Digita(Filho<QLineEdit>(w, "KvDBEditNCM"), QString::fromLatin1(produto.ncm));
            Digita(Filho<QLineEdit>(w, "dblCST"), QStringLiteral("000"));
            Foto(w, QStringLiteral("produto_") + QString::fromUtf8(produto.descricao).section(u' ', 0, 0));
            // Ctrl+G saves the registration form
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_G,
                            Qt::ControlModifier);
            QApplication::processEvents();
            if (w->isVisible()) {
                ADD_FAILURE() << "Ctrl+G não gravou o produto: " << mensagens().toStdString();
                Filho<QPushButton>(w, "BitBtnOK")->click();
            }
        });
    // After each save the browse offers the next new product: the third is closed.
    roteiro.passo("FormCadEstoque", [](QWidget *w) { Filho<QPushButton>(w, "BitBtnCancelar")->click(); });
    browse->ImageButtonNovo->Click();
    EXPECT_EQ(Valor(*shared::ConexaoPrincipal, QStringLiteral("select count(*) from TB_ESTOQUE")),
              QStringLiteral("2"))
        << mensagens().toStdString();
    // The prices as typed, no wholesale price, the opening stock.
    EXPECT_EQ(Valor(*shared::ConexaoPrincipal,
                    QStringLiteral(
                        "select count(*) from TB_ESTOQUE E join TB_EST_IDENTIFICADOR I on I.ID_ESTOQUE = "
                        "E.ID_ESTOQUE join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
                        "where E.PRC_VENDA in (18.9, 25.9) and E.PRC_ATACADO is null and P.QTD_ATUAL = 50")),
              QStringLiteral("2"));
}

void PrimeiroDia::Fiscor(TForm_Principal &p)
{
    // "Parâmetros" > "Configuração NF-e" starts Fiscor (installed beside TavilStore) ...
    // The window opens with the keys on one of its controls; Enter on the focused button presses it.
    roteiro.passo("FormParametrizacoes", [this](QWidget *w) {
        EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->window() == w);
        auto *b = Filho<QPushButton>(w, "btnNFeConfiguracao");
        if (b) {
            auto *paginas = Filho<QTabWidget>(w, "PageControlParametros");
            for (int i = 0; paginas && i < paginas->count(); ++i)
                if (paginas->widget(i)->isAncestorOf(b))
                    paginas->setCurrentIndex(i);
            b->setFocus();
            const qsizetype antes = lancador->programas.size();
            QTest::keyClick(b, Qt::Key_Return);
            if (lancador->programas.size() == antes) {
                ADD_FAILURE() << "Enter em \"Configuração NF-e\" não abriu nada";
                b->click();
            }
        }
        static_cast<QDialog *>(w)->reject();
    });
    p.Item(QStringLiteral("Parametros1"))->trigger();
    ASSERT_FALSE(lancador->programas.isEmpty()) << mensagens().toStdString();
    EXPECT_EQ(lancador->programas.last(), QFileInfo(QStringLiteral(TAVIL_FISCOR_BIN)).absoluteFilePath());

    // ... whose settings window is driven here on the same database, with the A1 certificate the stand-in
    // made for the store.
    const QString pfx = sefaz->pasta() + QStringLiteral("/certificado-a1.pfx");
    roteiro.passo("FormConfiguracoes", [this](QWidget *w) {
        auto *f = static_cast<issuer::TFormConfiguracoes *>(w);
        f->PageControl1->setCurrentIndex(0);
        if (!f->chkConfAvancada->isChecked())
            f->chkConfAvancada->click();
        f->btnDefinirConfiguracoes->click();
        for (int i = 0; i < f->PageControl1->count(); ++i)
            if (f->PageControl1->tabText(i).contains(QStringLiteral("WebService"), Qt::CaseInsensitive))
                f->PageControl1->setCurrentIndex(i);
        f->rdbHomologacao->click();
        Escolhe(f->cbxUF, QStringLiteral("SP"));
        Foto(w, QStringLiteral("fiscor_webservice"));
        for (int i = 0; i < f->PageControl1->count(); ++i)
            if (f->PageControl1->tabText(i).contains(QStringLiteral("Séries")))
                f->PageControl1->setCurrentIndex(i);
        hook->clear();
        f->btnIncluir->click();
        Foto(w, QStringLiteral("fiscor_series"));
        f->bbtGrava->click();
        if (w->isVisible())
            static_cast<QDialog *>(w)->reject();
    });
    roteiro.passo("TFormConfgAvancadaCertificado", [this, pfx](QWidget *w) {
        auto *d = static_cast<fiscal::TFormConfgAvancadaCertificado *>(w);
        Escolhe(d->cbxLocalCertificado, QStringLiteral("Arquivo"));
        d->EscolheCaminho(pfx); // what the file dialog of "..." hands back
        Digita(d->edtSenha, QStringLiteral("senha-a1"));
        // The web-service layer's libraries: OpenSSL's preset, TLS 1.2.
        Escolhe(d->cbSSLLib, QStringLiteral("Padrão do sistema"));
        Escolhe(d->cbSSLType, QStringLiteral("TLS 1.2"));
        Foto(w, QStringLiteral("fiscor_certificado"));
        d->btnOK->click();
        EXPECT_FALSE(w->isVisible()) << mensagens().toStdString();
    });
    issuer::TFormConfiguracoes configuracoes(*shared::ConexaoPrincipal);
    configuracoes.exec();
    EXPECT_TRUE(hook->texts().contains(QString::fromUtf8(issuer::kMensagemEncerramento)))
        << mensagens().toStdString();
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE-AMBIENTE")),
              QStringLiteral("2"));
    // Homologation issues in series 99 of model 55 (Fiscor's "Incluir" is for production series): the
    // save created it.
    EXPECT_EQ(
        Valor(*shared::ConexaoPrincipal,
              QStringLiteral("select count(*) from TB_NFVENDA_GEN_ID where NF_SERIE = '99' and NF_MODELO = "
                             "'55' and NF_STATUS = 'A'")),
        QStringLiteral("1"));
}

void PrimeiroDia::Venda(TForm_Principal &p)
{
    QStringList buscas = {QStringLiteral("caf"), QStringLiteral("arroz")};
    const auto editor = [this, &buscas](QWidget *w) {
        auto *e = static_cast<items::TFormCadItem *>(w);
        const QString busca = buscas.takeFirst();
        auto *produto = Filho<QLineEdit>(w, "EditProduto");
        Digita(produto, busca, false);
        Enter(produto);
        auto *lista = Filho<platform::ui::DBGrid>(w, "DBGridProdutos");
        if (lista && lista->isVisibleTo(w)) {
            Foto(w, QStringLiteral("editor_lista_") + busca);
            // A click on the first row of the list, then Enter.
            const QRect linha = lista->visualRect(lista->model()->index(0, 1));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
            Enter(lista);
        }
        Digita(Filho<QLineEdit>(w, "KvDBEditQuantidade"), QStringLiteral("2"));
        Foto(w, QStringLiteral("editor_") + busca);
        Filho<QPushButton>(w, "BitBtnGravar")->click();
        (void)e;
    };
    roteiro.passo("FormNFVenda", [this](QWidget *w) {
        auto *f = static_cast<sale::TFormNFVenda *>(w);
        Digita(f->natureza->EditNatOperacao, QStringLiteral("5102"), false);
        Enter(f->natureza->EditNatOperacao);
        Digita(f->destinatario->EditCliente, QStringLiteral("maria"), false);
        Enter(f->destinatario->EditCliente);
        if (auto *lista = w->findChild<QAbstractItemView *>(QStringLiteral("DBGridCliente"));
            lista && lista->isVisible()) {
            Foto(w, QStringLiteral("nota_lista_clientes"));
            const QRect linha = lista->visualRect(lista->model()->index(0, 1));
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
            Enter(lista);
        }
        // one press: the editor opens again after each line, until it is cancelled
        f->produtos->BitBtnNovo->click();
        auto *faturamento = qobject_cast<payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
        if (faturamento) {
            Escolhe(faturamento->dblFormaPagtoSis, QStringLiteral("A Vista"));
            if (faturamento->dblParcelamento->findText(QStringLiteral("A Vista")) >= 0)
                Escolhe(faturamento->dblParcelamento, QStringLiteral("A Vista"));
        }
        Foto(w, QStringLiteral("nota"));
        EXPECT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << mensagens().toStdString();
        linhas = f->dados.cdsNFV_Item.recordCount();
        QTest::mouseClick(f->BitBtnImprimir, Qt::LeftButton);
        if (w->isVisible()) {
            ADD_FAILURE() << "a nota ficou aberta depois de Finalizar: " << mensagens().toStdString();
            static_cast<QDialog *>(w)->reject();
        }
    });
    roteiro.passo("FormCadItem", editor);
    roteiro.passo("FormCadItem", editor);
    roteiro.passo("FormCadItem", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // The NF-e dialog: "Transmitir NFe" and the DANFE, then OK; the stand-in authorises.
    roteiro.passo("FormNFVenda_NFe", [this](QWidget *w) {
        auto *d = static_cast<sale_save::TFormNFVenda_NFe *>(w);
        if (!d->chbxTransmitir->isChecked())
            d->chbxTransmitir->click();
        if (!d->chbxImprimir->isChecked())
            d->chbxImprimir->click();
        // No e-mail this time (the customer's address and the SMTP server are not set up on the first day).
        if (d->chbxEmail->isChecked())
            d->chbxEmail->click();
        Foto(w, QStringLiteral("dialogo_nfe"));
        // The authority's server down at the first send: the dialog stays and says in Portuguese what failed
        // and what to do (no library text), and nothing is authorised; started again, the next OK sends it.
        sefaz->para();
        hook->clear();
        d->btngravar->click();
        EXPECT_TRUE(w->isVisible());
        const QString falha = mensagens() + QStringLiteral(" | ") + d->lblFalhaTransmissao->text();
        EXPECT_TRUE(
            falha.startsWith(QStringLiteral("Não foi possível transmitir a NF-e: não foi possível conectar")))
            << falha.toStdString();
        for (const char *biblioteca : {"Failed", "connect to", "error", "curl", "SSL"})
            EXPECT_FALSE(falha.contains(QLatin1String(biblioteca)))
                << biblioteca << ": " << falha.toStdString();
        EXPECT_EQ(
            Valor(*shared::ConexaoPrincipal,
                  QStringLiteral("select count(*) from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = "
                                 "N.ID_NFVENDA where V.NF_SERIE = '99' and V.NF_MODELO = '55' and (N.STATUS "
                                 "= '100' or coalesce(N.PROTOCOLO, '') <> '')")),
            QStringLiteral("0"))
            << falha.toStdString();
        Foto(w, QStringLiteral("dialogo_nfe_sem_conexao"));
        if (!sefaz->inicia())
            ADD_FAILURE() << "a autoridade de teste não voltou";
        hook->clear();
        d->btngravar->click();
        if (w->isVisible()) {
            Foto(w, QStringLiteral("dialogo_nfe_recusado"));
            ADD_FAILURE() << "a NF-e não foi autorizada: " << mensagens().toStdString();
            d->btnCancelar->click();
        }
    });
    // After a save the browse offers the next new invoice, never over the DANFE the save showed (which it
    // would leave out of reach): looked at, then closed (the closing question answered Yes).
    QStringList novaNota;
    roteiro.passo("FormNFVenda", [&novaNota](QWidget *w) {
        novaNota = test::SobreposicoesJanela(w).filter(QStringLiteral("visualizador"));
        static_cast<QDialog *>(w)->reject();
    });
    // The DANFE the dialog renders, recorded on its way; printed at this station without a printer, it is
    // shown in the program's viewer, which the user reads for a moment and closes.
    QStringList danfes;
    sale_save::TAcoesNFVenda_NFe acoes;
    const auto danfeReal = sale_save::AcoesNFVenda_NFe().danfe;
    acoes.danfe = [&](platform::db::Connection &c, int id, bool pdf) {
        danfes << danfeReal(c, id, true);
        if (!pdf)
            shared::MostraPdf(danfes.last());
        return danfes.last();
    };
    int danfesLidos = 0;
    QPointer<QWidget> lendo;
    QElapsedTimer leitura;
    QTimer leitor;
    leitor.setInterval(10);
    QObject::connect(&leitor, &QTimer::timeout, [&] {
        const auto abertos = test::VisualizadoresPdf();
        QWidget *topo = QApplication::activeModalWidget();
        if (abertos.isEmpty() || !abertos.contains(topo)) {
            lendo.clear();
            return;
        }
        if (lendo != topo) {
            lendo = topo;
            leitura.start();
        } else if (leitura.elapsed() > 300) {
            ++danfesLidos;
            topo->close();
            lendo.clear();
        }
    });
    leitor.start();
    const auto anteriores = sale_save::DefineAcoesNFVenda_NFe(acoes);
    p.Botao(QStringLiteral("ImageButtonNFVenda"))->Click();
    TFormBrowse *browse = Browse(p);
    ASSERT_NE(browse, nullptr);
    browse->ImageButtonNovo->Click();
    sale_save::RestauraAcoesNFVenda_NFe(anteriores);
    EXPECT_EQ(linhas, 2);
    Foto(browse, QStringLiteral("vendas"));
    EXPECT_EQ(Valor(*shared::ConexaoPrincipal,
                    QStringLiteral("select N.STATUS from TB_NFE N join TB_NFVENDA V on V.ID_NFVENDA = "
                                   "N.ID_NFVENDA where V.NF_SERIE = '99' and V.NF_MODELO = '55'")),
              QStringLiteral("100"))
        << mensagens().toStdString();
    ASSERT_EQ(danfes.size(), 1) << mensagens().toStdString();
    leitor.stop();
    EXPECT_EQ(novaNota.join(u'\n').toStdString(), "");
    EXPECT_EQ(danfesLidos, 1);
    test::FechaVisualizadoresPdf();
    EXPECT_TRUE(test::GuardaDanfe(danfes.first(), kFotos, QStringLiteral("primeiro_dia_danfe")));

    // "Visualizar DANFE" of the sale browse: the DANFE shown with its pages in the program's viewer, never
    // handed to the desktop's opener.
    lancador->programas.clear();
    hook->clear();
    auto *visualizar = browse->findChild<QAction *>(QStringLiteral("VisualizarDANFE1"));
    ASSERT_NE(visualizar, nullptr);
    ASSERT_TRUE(visualizar->isEnabled());
    visualizar->trigger();
    EXPECT_TRUE(lancador->programas.isEmpty()) << lancador->programas.join(u'|').toStdString();
    {
        const auto abertos = test::VisualizadoresPdf();
        ASSERT_EQ(abertos.size(), 1) << mensagens().toStdString();
        EXPECT_GT(abertos.first()->pageCount(), 0);
        EXPECT_TRUE(test::PaginaDesenhada(abertos.first()));
        Foto(abertos.first(), QStringLiteral("visualizador_danfe"));
        const QString arquivo = abertos.first()->arquivo();
        ConfereArquivoVisto(arquivo, QStringLiteral("DANFE-") + chaveDaNota99());
        test::FechaVisualizadoresPdf();
        QFile::remove(arquivo);
    }
    EXPECT_TRUE(hook->texts().isEmpty()) << mensagens().toStdString();

    // "Alterar" on the authorised invoice: refused with its reason (an authorised NF-e is not changed), never
    // an error of a number read back.
    hook->clear();
    roteiro.passo("FormNFVenda", [](QWidget *w) {
        ADD_FAILURE() << "a NF-e autorizada foi aberta para alteração";
        static_cast<QDialog *>(w)->reject();
    });
    browse->ImageButtonAlterar->Click();
    QApplication::processEvents();
    EXPECT_EQ(hook->texts().size(), 1) << mensagens().toStdString();
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Não é possível alterar nota fiscal eletrônica")) &&
                mensagens().contains(QStringLiteral("100")))
        << mensagens().toStdString();
    roteiro.descarta();
    Foto(browse, QStringLiteral("vendas_alterar"));
}

void PrimeiroDia::ListaFiscor()
{
    // Fiscor's list on the same database: "F5 - Consultar NFe" asks the authority and shows its answer in a
    // window; "F7 - Visualizar DANFE" shows the DANFE in the program's viewer.
    issuer::TFormPrincipal fiscor(*shared::ConexaoPrincipal, {}, QStringLiteral("2024.1.50.0"));
    fiscor.resize(1366, 728);
    fiscor.show();
    QApplication::processEvents();
    fiscor.findChild<QAction *>(QStringLiteral("mniExibir%1").arg(int(issuer::TSelecaoNFe::Todas)))
        ->trigger();
    int linha = -1;
    for (int i = 0; i < fiscor.DBGridNFe->rowCount(); ++i)
        for (int c = 0; c < fiscor.DBGridNFe->columnCount(); ++c)
            if (fiscor.DBGridNFe->item(i, c) &&
                fiscor.DBGridNFe->item(i, c)->text().trimmed() == QLatin1String("99"))
                linha = i;
    ASSERT_GE(linha, 0) << "a NF-e da série 99 não está na lista do Fiscor";
    fiscor.DBGridNFe->selectRow(linha);
    hook->clear();
    fiscor.findChild<QAction *>(QStringLiteral("mniConsultarNFe"))->trigger();
    const QString resposta = hook->texts().isEmpty() ? QString() : hook->texts().last();
    EXPECT_TRUE(resposta.startsWith(QStringLiteral("Resposta da SEFAZ à consulta da NF-e nº ")))
        << mensagens().toStdString();
    EXPECT_TRUE(resposta.contains(QStringLiteral("\r100 - "))) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains(QStringLiteral("\rProtocolo: "))) << resposta.toStdString();
    Foto(&fiscor, QStringLiteral("fiscor_consulta"));

    lancador->programas.clear();
    hook->clear();
    fiscor.findChild<QAction *>(QStringLiteral("mniVisualizarDanfe"))->trigger();
    EXPECT_TRUE(lancador->programas.isEmpty()) << lancador->programas.join(u'|').toStdString();
    const auto abertos = test::VisualizadoresPdf();
    ASSERT_EQ(abertos.size(), 1) << mensagens().toStdString();
    EXPECT_GT(abertos.first()->pageCount(), 0);
    EXPECT_TRUE(test::PaginaDesenhada(abertos.first()));
    Foto(abertos.first(), QStringLiteral("fiscor_visualizador_danfe"));
    // the viewer opens with the keys on its pages: PageDown and PageUp move through the DANFE at once
    {
        QWidget *visto = abertos.first();
        visto->activateWindow();
        QApplication::setActiveWindow(visto);
        QCoreApplication::processEvents();
        auto *paginas = visto->findChild<QAbstractScrollArea *>(QStringLiteral("pdfView"));
        ASSERT_NE(paginas, nullptr);
        QWidget *foco = QApplication::focusWidget();
        EXPECT_EQ(foco, paginas) << (foco ? foco->objectName().toStdString() : "nenhum");
        const int inicio = paginas->verticalScrollBar()->value();
        QTest::keyClick(foco ? foco : visto, Qt::Key_PageDown);
        QCoreApplication::processEvents();
        EXPECT_GT(paginas->verticalScrollBar()->value(), inicio);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : visto, Qt::Key_PageUp);
        QCoreApplication::processEvents();
        EXPECT_EQ(paginas->verticalScrollBar()->value(), inicio);
    }
    const QString arquivo = abertos.first()->arquivo();
    ConfereArquivoVisto(arquivo, QStringLiteral("DANFE-") + chaveDaNota99());
    test::FechaVisualizadoresPdf();
    QFile::remove(arquivo);
    EXPECT_TRUE(hook->texts().isEmpty()) << mensagens().toStdString();
}

} // namespace

TEST_F(PrimeiroDia, DaInstalacaoANotaDeVendaPelasJanelas)
{
    TGanchosPrograma ganchos;
    std::vector<int> saidas;
    ganchos.encerraProcesso = [&saidas](int codigo) { saidas.push_back(codigo); };
    ganchos.executaLaco = false;
    ganchos.principalCriado = [](TForm_Principal &principal) {
        principal.ExibeTermosArquivo = {};
        LigaJanelaPrincipal(principal);
    };
    bool mostrado = false;
    ganchos.principalMostrado = [&](TForm_Principal &p) {
        mostrado = true;
        p.resize(1366, 728);
        Foto(&p, QStringLiteral("principal"));
        for (const char *botao : {"ImageButtonClientes", "ImageButtonEstoque", "ImageButtonNFVenda"})
            EXPECT_TRUE(p.Botao(QString::fromLatin1(botao)) &&
                        p.Botao(QString::fromLatin1(botao))->isEnabled())
                << botao;
        Natureza(p);
        Cliente(p);
        Produtos(p);
        Fiscor(p);
        Venda(p);
        ListaFiscor();
    };

    roteiro.passo("FormSenha", [](QWidget *w) {
        auto *form = static_cast<TFormSenha *>(w);
        EXPECT_EQ(form->dblUsuario->currentText(), QStringLiteral("SUPERVISOR"));
        Foto(w, QStringLiteral("login"));
        form->BitBtnOK->click();
    });
    roteiro.passo("FormSenhaAlteracao", [](QWidget *w) {
        auto *form = static_cast<TFormSenhaAlteracao *>(w);
        Digita(form->EditSenhaNova, QStringLiteral("MESTRE"));
        Digita(form->EditSenhaRedigite, QStringLiteral("MESTRE"));
        Foto(w, QStringLiteral("nova_senha"));
        form->BitBtnOK->click();
    });
    roteiro.passo("FormCadEmitente", [](QWidget *w) {
        auto *form = static_cast<TFormCadEmitente *>(w);
        Digita(form->DBEditNOME, QStringLiteral("LOJA DE TESTE LTDA"));
        Digita(form->DBEditCONTATO, QStringLiteral("Ana"));
        Digita(form->DBEditEND_CEP, QStringLiteral("01310100"));
        form->DBComboBoxEND_TIPO->setCurrentText(QStringLiteral("Avenida"));
        Digita(form->DBEditEND_LOGRAD, QStringLiteral("PAULISTA"));
        Digita(form->DBEditEND_NUMERO, QStringLiteral("900"));
        Digita(form->DBEditEND_BAIRRO, QStringLiteral("BELA VISTA"));
        form->ComboBoxUF->setCurrentText(QStringLiteral("SP"));
        form->ComboBoxUFExit();
        form->dblCIDADE_SIS->setCurrentText(QStringLiteral("São Paulo"));
        Digita(form->DBEditDDD_COMER, QStringLiteral("11"));
        Digita(form->DBEditFONE_COMER, QStringLiteral("33334444"));
        Digita(form->DBEditCNPJ, QStringLiteral("11222333000181"));
        Digita(form->DBEditINSC_ESTAD, QStringLiteral("110042490114"));
        form->dblRAMO_SIS->setCurrentIndex(form->dblRAMO_SIS->findData(1));
        Digita(form->DBEditCNAE, QStringLiteral("4711302"));
        form->RadioSimplesNao->click();
        Foto(w, QStringLiteral("empresa"));
        form->BitBtnOK->click();
    });
    EXPECT_EQ(ExecutaTavilStore(app(), ganchos), 0);
    EXPECT_TRUE(mostrado) << mensagens().toStdString();
    EXPECT_TRUE(roteiro.concluido()) << "parou em " << roteiro.pendente().toStdString() << " depois de "
                                     << roteiro.feitos.join(u',').toStdString() << ": "
                                     << mensagens().toStdString();
    EXPECT_TRUE(saidas.empty());

    // The next morning the cashier starts TavilCfe on the same data folder: no employee may open a register
    // yet, so the supervisor is the one listed, with the password the first start of TavilStore gave.
    roteiro.passo("FormSenhaEntrada", [](QWidget *w) {
        auto *funcionarios = Filho<QComboBox>(w, "dblFuncionario");
        EXPECT_EQ(funcionarios->currentText(), QStringLiteral("SUPERVISOR"));
        Foto(w, QStringLiteral("caixa_login"));
        auto *senha = Filho<QLineEdit>(w, "EditSenha");
        senha->setFocus();
        QTest::keyClicks(senha, QStringLiteral("MESTRE"));
        QTest::keyClick(senha, Qt::Key_Return);
    });
    InstalaFormulariosTavilCfe();
    pos::TGanchosCfe cfe;
    pos::InstalaRegistroVenda(cfe);
    cfe.encerraProcesso = [&saidas](int codigo) {
        saidas.push_back(codigo);
        QCoreApplication::exit(codigo);
    };
    bool caixa = false;
    cfe.principalMostrado = [&](pos::TFormPrincipal &p) {
        caixa = true;
        p.resize(1366, 768);
        Foto(&p, QStringLiteral("caixa_principal"));
        EXPECT_EQ(p.LabelRodapeNomeCaixa->text(), QStringLiteral("001 - Caixa Fechado"));
        // F2 on a station whose NFC-e is not configured offers the settings ("Deseja configurar agora?",
        // Yes): the NFC-e page in homologation, the store's CSC, the A1 certificate file of the first day.
        roteiro.passo("FormConfiguracoes", [this](QWidget *w) {
            Digita(Filho<QLineEdit>(w, "edtIdToken"), QStringLiteral("1"));
            Digita(Filho<QLineEdit>(w, "edtToken"), QStringLiteral("CSC0000TESTE0000LOJA"));
            Filho<QRadioButton>(w, "rbHomologacao")->click();
            if (auto *avancadas = Filho<QCheckBox>(w, "chkConfigAvancadas"); !avancadas->isChecked())
                avancadas->click();
            // The contingency page: the automatic contingency offered when the authority cannot be reached.
            auto *auto_ = Filho<QCheckBox>(w, "chkAutoContingencia");
            if (auto_ && !auto_->isChecked())
                auto_->click();
            Foto(w, QStringLiteral("caixa_nfce"));
            Filho<QPushButton>(w, "btnDefinirConfiguracoes")->click();
            QTest::keyClick(w, Qt::Key_F3);
            EXPECT_FALSE(w->isVisible()) << mensagens().toStdString();
        });
        roteiro.passo("TFormConfgAvancadaCertificado", [this](QWidget *w) {
            auto *d = static_cast<fiscal::TFormConfgAvancadaCertificado *>(w);
            Escolhe(d->cbxLocalCertificado, QStringLiteral("Arquivo"));
            d->EscolheCaminho(sefaz->pasta() + QStringLiteral("/certificado-a1.pfx"));
            Digita(d->edtSenha, QStringLiteral("senha-a1"));
            Escolhe(d->cbSSLLib, QStringLiteral("Padrão do sistema"));
            Foto(w, QStringLiteral("caixa_certificado"));
            d->btnOK->click();
            EXPECT_FALSE(w->isVisible()) << mensagens().toStdString();
        });
        // Then the closed register is opened: the opening amount typed, F3; no opening receipt.
        roteiro.passo("FormAberturaCaixa", [](QWidget *w) {
            Digita(Filho<QLineEdit>(w, "KvDBVlrAbertura"), QStringLiteral("100"));
            Foto(w, QStringLiteral("caixa_abertura"));
            QTest::keyClick(w, Qt::Key_F3);
        });
        hook->clear();
        hook->answers = {platform::AnswerYes, platform::AnswerNo};
        p.EditComando->setFocus();
        QTest::keyClick(p.EditComando, Qt::Key_F2);
        EXPECT_TRUE(p.bCupomAberto) << mensagens().toStdString();
        EXPECT_TRUE(p.LabelRodapeNomeCaixa->text().startsWith(QStringLiteral("001 - Caixa Aberto")))
            << p.LabelRodapeNomeCaixa->text().toStdString() << mensagens().toStdString();
        // The first product of the day rung up by its code.
        const QString codigo =
            Valor(*shared::ConexaoPrincipal,
                  QStringLiteral("select min(I.ID_IDENTIFICADOR) from TB_EST_IDENTIFICADOR I"));
        QTest::keyClicks(p.EditComando, codigo);
        QTest::keyClick(p.EditComando, Qt::Key_Return);
        Foto(&p, QStringLiteral("caixa_item"));
        EXPECT_NE(p.LabelSubTotalValor->text(), QStringLiteral("0,00")) << mensagens().toStdString();
        // F3: the closing window, "Dinheiro" chosen, Enter takes the remaining amount, F3 on the control that
        // holds the focus (where the keyboard sends it) confirms; the stand-in authorises the NFC-e.
        const auto pagaCom = [](const QString &forma, const QString &foto) {
            return [forma, foto](QWidget *w) {
                auto *formas = Filho<QListWidget>(w, "ListBoxFormas");
                const auto achados = formas->findItems(forma, Qt::MatchExactly);
                ASSERT_FALSE(achados.isEmpty());
                formas->setCurrentItem(achados.first());
                auto *restante = Filho<QLineEdit>(w, "KvDBRestante");
                restante->setFocus();
                QTest::keyClick(restante, Qt::Key_Return);
                Foto(w, foto);
                QWidget *foco = QApplication::focusWidget();
                ASSERT_TRUE(foco && foco->window() == w);
                QTest::keyClick(foco, Qt::Key_F3);
            };
        };
        const auto pagaEmDinheiro = pagaCom(QStringLiteral("Dinheiro"), QStringLiteral("caixa_pagamento"));
        const auto nfce = [] {
            return Valor(
                *shared::ConexaoPrincipal,
                QStringLiteral("select first 1 coalesce(N.STATUS, '-') from TB_NFVENDA V left join TB_NFE N "
                               "on N.ID_NFVENDA = V.ID_NFVENDA where V.NF_MODELO = '65' order by "
                               "V.ID_NFVENDA desc"));
        };
        // F3 asks the customer of a sale that names none first: F3 there confirms the consumer.
        const auto confirmaCliente = [](QWidget *w) {
            QWidget *foco = QApplication::focusWidget();
            QTest::keyClick(foco && foco->window() == w ? foco : w, Qt::Key_F3);
        };
        roteiro.passo("FormFechamentoCliente", confirmaCliente);
        roteiro.passo("FormFechamentoPagamento", pagaEmDinheiro);
        hook->clear();
        QTest::keyClick(p.EditComando, Qt::Key_F3);
        EXPECT_EQ(nfce(), QStringLiteral("100")) << mensagens().toStdString();
        EXPECT_FALSE(p.bCupomAberto) << mensagens().toStdString();
        Foto(&p, QStringLiteral("caixa_venda_autorizada"));

        // A card sale: the TEF Dial client's folders in the station file's [TEF] section, as docs/tef.md
        // tells, the client running; "Cartão" takes the amount, the card chooser offers "TEF Dial", the
        // client approves, the NFC-e is authorised and the transaction confirmed once the sale is recorded.
        QTemporaryDir pastaTEF;
        const QString tefReq = pastaTEF.filePath(QStringLiteral("tef_dial/req/"));
        const QString tefResp = pastaTEF.filePath(QStringLiteral("tef_dial/resp/"));
        QDir().mkpath(tefReq);
        QDir().mkpath(tefResp);
        const QString estacao = p.Configuracoes.sArquivoIni;
        shared::GravaParametroIni(estacao, QStringLiteral("TEF"), QStringLiteral("PASTA_REQ_TEFDIAL"),
                                  int(platform::FieldType::ftString), tefReq);
        shared::GravaParametroIni(estacao, QStringLiteral("TEF"), QStringLiteral("PASTA_RESP_TEFDIAL"),
                                  int(platform::FieldType::ftString), tefResp);
        QTest::keyClick(p.EditComando, Qt::Key_F2);
        ASSERT_TRUE(p.bCupomAberto) << mensagens().toStdString();
        QTest::keyClicks(p.EditComando, codigo);
        QTest::keyClick(p.EditComando, Qt::Key_Return);
        const qint64 centavos = QString(p.LabelSubTotalValor->text()).remove(u'.').remove(u',').toLongLong();
        ASSERT_GT(centavos, 0);
        {
            QFile roteiroTEF(pastaTEF.filePath(QStringLiteral("roteiro.txt")));
            ASSERT_TRUE(roteiroTEF.open(QIODevice::WriteOnly));
            roteiroTEF.write(QStringLiteral("APROVA %1 123456\n").arg(centavos).toLatin1());
        }
        QProcess clienteTEF;
        test::TerminaComOTeste(clienteTEF);
        clienteTEF.start(QStringLiteral(TAVIL_TEF_CLIENT_STANDIN_BIN),
                         {tefReq, tefResp, pastaTEF.filePath(QStringLiteral("diario.txt")),
                          pastaTEF.filePath(QStringLiteral("roteiro.txt"))});
        ASSERT_TRUE(clienteTEF.waitForStarted(-1));
        // The exchange with a client of its own process waits for it for real.
        const platform::Sleeper semPausas =
            platform::setSleeper([](std::chrono::milliseconds pausa) { std::this_thread::sleep_for(pausa); });
        const auto vendas = [] {
            return Valor(*shared::ConexaoPrincipal,
                         QStringLiteral("select count(*) from TB_NFVENDA where NF_MODELO = '65'"));
        };
        const QString vendasAntes = vendas();
        roteiro.passo("FormFechamentoCliente", confirmaCliente);
        roteiro.passo("FormFechamentoPagamento",
                      pagaCom(QStringLiteral("Cartão"), QStringLiteral("caixa_pagamento_cartao")));
        roteiro.passo("FormPagamentoCartao", [](QWidget *w) {
            auto *tefDial = Filho<QWidget>(w, "pnTefDial");
            ASSERT_TRUE(tefDial->isVisible());
            Foto(w, QStringLiteral("caixa_escolha_cartao"));
            tefDial->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
        });
        hook->clear();
        hook->answers = {};
        hook->defaultAnswer = platform::AnswerYes;
        QTest::keyClick(p.EditComando, Qt::Key_F3);
        platform::setSleeper(semPausas);
        EXPECT_EQ(vendas().toInt(), vendasAntes.toInt() + 1) << mensagens().toStdString();
        EXPECT_EQ(nfce(), QStringLiteral("100")) << mensagens().toStdString();
        EXPECT_FALSE(p.bCupomAberto) << mensagens().toStdString();
        EXPECT_EQ(
            Valor(*shared::ConexaoPrincipal,
                  QStringLiteral("select first 1 NUM_AUT from TB_NFCE_BANDEIRA order by ID_NUMPAG desc")),
            QStringLiteral("123456")) // the NSU, by which a pending transaction is matched to its sale
            << mensagens().toStdString();
        clienteTEF.terminate();
        clienteTEF.waitForFinished(-1);
        {
            // The client was told to confirm the transaction once the sale was recorded.
            QFile diario(pastaTEF.filePath(QStringLiteral("diario.txt")));
            ASSERT_TRUE(diario.open(QIODevice::ReadOnly));
            EXPECT_TRUE(diario.readAll().contains("CNF;REDECARD;123456;FIN1"));
        }
        Foto(&p, QStringLiteral("caixa_venda_cartao"));

        // The authority down: the next sale's send fails, the cashier is told what failed, the contingency is
        // offered (Yes) and the sale issued offline.
        sefaz->para();
        QTest::keyClick(p.EditComando, Qt::Key_F2);
        ASSERT_TRUE(p.bCupomAberto) << mensagens().toStdString();
        QTest::keyClicks(p.EditComando, codigo);
        QTest::keyClick(p.EditComando, Qt::Key_Return);
        roteiro.passo("FormFechamentoCliente", confirmaCliente);
        roteiro.passo("FormFechamentoPagamento", pagaEmDinheiro);
        hook->clear();
        hook->answers = {};
        hook->defaultAnswer = platform::AnswerYes;
        QTest::keyClick(p.EditComando, Qt::Key_F3);
        EXPECT_TRUE(mensagens().contains(
            QStringLiteral("Não foi possível emitir a NFC-e: não foi possível conectar")))
            << mensagens().toStdString();
        EXPECT_EQ(Valor(*shared::ConexaoPrincipal,
                        QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
                  QStringLiteral("1"))
            << mensagens().toStdString();
        const QString offline = Valor(*shared::ConexaoPrincipal,
                                      QStringLiteral("select max(ID_NFVENDA) from TB_NFCE_NFVENDA_CONTING"));
        EXPECT_FALSE(offline.isEmpty()) << mensagens().toStdString();
        EXPECT_FALSE(p.bCupomAberto);
        Foto(&p, QStringLiteral("caixa_contingencia"));

        // The stand-in started again in its folder: the same address and test authority. "Contingência" on
        // the register menu: "Sair da Contingência", Yes, "transmitir agora", Yes: the resend's result shown.
        ASSERT_TRUE(sefaz->inicia());
        roteiro.passo("FormConfiguracoes", [this](QWidget *w) {
            auto *botao = Filho<QPushButton>(w, "btnContingencia");
            ASSERT_NE(botao, nullptr);
            EXPECT_EQ(botao->text(), QStringLiteral("Sair da Contingência"));
            Foto(w, QStringLiteral("caixa_sair_contingencia"));
            hook->clear();
            QTest::mouseClick(botao, Qt::LeftButton);
            static_cast<QDialog *>(w)->reject();
        });
        p.findChild<QAction *>(QStringLiteral("Contingncia1"))->trigger();
        EXPECT_TRUE(hook->texts().contains(QStringLiteral("Notas transmitidas à SEFAZ: 1\r\nAutorizadas: 1")))
            << mensagens().toStdString();
        // the number of the first try, re-issued in contingency, is voided: which one and why is said
        {
            QString inutilizacao;
            for (const QString &t : hook->texts())
                if (t.startsWith(QStringLiteral("Número inutilizado na SEFAZ:\rNFC-e nº ")))
                    inutilizacao = t;
            EXPECT_TRUE(inutilizacao.contains(QStringLiteral("(102 - "))) << mensagens().toStdString();
            EXPECT_TRUE(inutilizacao.contains(QStringLiteral("emitida de novo em contingência")))
                << inutilizacao.toStdString();
            EXPECT_FALSE(hook->texts().contains(QStringLiteral("102 - Inutilização de número homologado")))
                << mensagens().toStdString();
        }
        EXPECT_EQ(Valor(*shared::ConexaoPrincipal,
                        QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + offline),
                  QStringLiteral("100"))
            << mensagens().toStdString();

        // F7 - Vendas Emitidas: the NFC-e's receipt exported as PDF and shown in the program's viewer.
        lancador->programas.clear();
        roteiro.passo("FormVendasEmitidas", [this, offline](QWidget *w) {
            auto *janela = static_cast<pos::TFormVendasEmitidas *>(w);
            EXPECT_TRUE(janela->Lista().locate(QStringLiteral("ID_NFVENDA"), offline.toInt()));
            Foto(w, QStringLiteral("caixa_vendas_emitidas"));
            hook->clear();
            w->findChild<QAction *>(QStringLiteral("mnuExportarPDF"))->trigger();
            janela->reject();
        });
        QTest::keyClick(p.EditComando, Qt::Key_F7);
        EXPECT_TRUE(lancador->programas.isEmpty()) << lancador->programas.join(u'|').toStdString();
        {
            // the viewer stays when "Vendas Emitidas" closes (an assertion here would leave the program
            // running)
            const auto abertos = test::VisualizadoresPdf();
            EXPECT_EQ(abertos.size(), 1) << mensagens().toStdString();
            if (abertos.size() == 1) {
                EXPECT_GT(abertos.first()->pageCount(), 0);
                EXPECT_TRUE(test::PaginaDesenhada(abertos.first()));
                Foto(abertos.first(), QStringLiteral("caixa_visualizador_nfce"));
                // the receipt exported into the data folder's archive, shown from there, never from the
                // first user's folder
                const QString arquivo = abertos.first()->arquivo();
                EXPECT_TRUE(arquivo.startsWith(pasta + QLatin1Char('/')) &&
                            arquivo.endsWith(QLatin1String(".pdf")))
                    << arquivo.toStdString();
                EXPECT_FALSE(arquivo.startsWith(temporaria + QStringLiteral("/tavil-pdf/")))
                    << arquivo.toStdString();
            }
            test::FechaVisualizadoresPdf();
        }
        QCoreApplication::exit(0);
    };
    static char nomeCfe[] = "tavilcfe";
    static char *argvCfe[] = {nomeCfe, nullptr};
    EXPECT_EQ(pos::ExecutaTavilCfe(app(), 1, argvCfe, cfe), 0);
    EXPECT_TRUE(caixa) << mensagens().toStdString();
    EXPECT_TRUE(roteiro.concluido()) << "parou em " << roteiro.pendente().toStdString() << ": "
                                     << mensagens().toStdString();
    EXPECT_TRUE(saidas.empty());
}
