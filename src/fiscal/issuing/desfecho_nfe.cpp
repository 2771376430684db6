/*
 * Carries out what follows the authority's answer on an NF-e: guidance to the user, cancelling the
 * invoice, moving stock, updating registers and copying the XML to the archive. LeDocumentoNFe
 * loads a TDocumentoNFe, and its `venda` flag then steers the cancellation, stock and register
 * routines towards a sale or a purchase. The stock movement joins the caller's transaction, while
 * the cancellation and the registers work on the connection, after the caller's commit. Two
 * installable callbacks and a counter of running uploads are kept for the whole process.
 */
#include "fiscal/issuing/desfecho_nfe.h"

#include <atomic>

#include <QDate>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/document_archive/archive_upload.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::db::Query;

namespace {

// A function-local static is built on first use, so a window can be installed even during static
// initialisation. The reference lets the setter and the display routine share the same object.
TJanelaInformacoes &janela()
{
    static TJanelaInformacoes j;
    return j;
}

TPerguntaTextoNFe &perguntaTexto()
{
    static TPerguntaTextoNFe p;
    return p;
}

// Atomic because the thread that starts an upload raises it and the upload thread lowers it when
// it finishes.
std::atomic<int> &enviosEmAndamento()
{
    static std::atomic<int> n{0};
    return n;
}

} // namespace

void DefinePerguntaTextoNFe(TPerguntaTextoNFe pergunta)
{
    perguntaTexto() = std::move(pergunta);
}

bool PerguntaTextoNFe(QString &valor, const QString &titulo, const QString &pergunta)
{
    // An empty std::function tests as false, so without an installed prompt the call returns false
    // and leaves `valor` untouched.
    return perguntaTexto() && perguntaTexto()(valor, titulo, pergunta);
}

namespace {

QString siteSuporte()
{
    QString site =
        shared::LeConfiguracaoInstalacao(QStringLiteral("SUPORTE_NFE"), QStringLiteral("SITE_SUPORTE"))
            .trimmed();
    if (site.isEmpty())
        site = shared::LeConfiguracaoSistema().siteFabricante.trimmed();
    // EnderecoArtigoSuporte adds "/artigos/" with its own slash, so trailing ones go: a site
    // ending in "//" still gives a single slash before "artigos". A setting made of slashes alone
    // ends up empty and counts as no portal.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

} // namespace

QString EnderecoArtigoSuporte(int numero)
{
    return siteSuporte() + QStringLiteral("/artigos/") + QString::number(numero);
}

bool PortalSuporteConfigurado()
{
    return !siteSuporte().isEmpty();
}

void OrientaComArtigo(const QString &texto, int artigo, const QString &semPortal)
{
    if (PortalSuporteConfigurado())
        PerguntaAbreArtigo(texto + QStringLiteral("\r\rAcesse o endereço ") + EnderecoArtigoSuporte(artigo) +
                               QStringLiteral(" e siga os procedimentos.\rAcessar artigo?"),
                           QStringLiteral("NFe"), EnderecoArtigoSuporte(artigo));
    else
        shared::MostraMensagem(semPortal.isEmpty() ? texto : texto + QStringLiteral("\r\r") + semPortal,
                               platform::MessageKind::Information);
}

QString OrientacaoCadeiaCertificados()
{
    return QStringLiteral(
        "Instale no computador os certificados das autoridades certificadoras (pacote \"ca-certificates\" "
        "e a cadeia ICP-Brasil copiada para /usr/local/share/ca-certificates, seguida do comando "
        "\"update-ca-certificates\") ou informe o arquivo da cadeia em tavil.ini, seção [FISCAL], chave "
        "CA_BUNDLE.");
}

void OrientaCanalSeguroNFe(const QString &erro)
{
    const QString texto =
        erro + QStringLiteral("\r\rÉ necessário instalar a cadeia de certificados do estado ou do emissor do "
                              "certificado.");
    if (PortalSuporteConfigurado())
        PerguntaAbreArtigo(texto + QStringLiteral(" \rAcesse o endereço ") + EnderecoArtigoSuporte(175) +
                               QStringLiteral(" e siga os procedimentos.\rAcessar artigo?"),
                           QStringLiteral("NFe"), EnderecoArtigoSuporte(175));
    else
        shared::MostraMensagem(texto + QStringLiteral("\r\r") + OrientacaoCadeiaCertificados(),
                               platform::MessageKind::Information);
}

QString EnderecoDisponibilidadeSefaz()
{
    return shared::LeConfiguracaoInstalacao(QStringLiteral("SUPORTE_NFE"),
                                            QStringLiteral("DISPONIBILIDADE_SEFAZ"))
        .trimmed();
}

void DefineJanelaInformacoes(TJanelaInformacoes j)
{
    janela() = std::move(j);
}

// The callback and both texts are captured by value because the window may open after the caller
// has returned; a window installed in the meantime does not affect one already waiting. Without a
// window the technical text is dropped.
void MostraJanelaInformacoes(const QString &texto, const QString &textoTecnico)
{
    if (janela())
        // A window: opened once the transaction ended.
        shared::AposTransacao([mostra = janela(), texto, textoTecnico] { mostra(texto, textoTecnico); });
    else
        shared::MostraMensagem(texto, platform::MessageKind::Information);
}

void PerguntaAbreArtigo(const QString &texto, const QString &titulo, const QString &endereco)
{
    // Nothing the issue writes hangs on the answer: asked once its transaction ended.
    shared::AposTransacao([texto, titulo, endereco] {
        if (shared::CaixaMensagem(texto, titulo, platform::MbYesNo | platform::MbIconQuestion) ==
            platform::AnswerYes)
            shared::AbreURL(endereco, true);
    });
}

// Works in two steps: reads the customer's document, then searches the purchases with it. The
// inner block ends the first query before the second is prepared in the same transaction.
int LocalizaCompraDaNFe(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                        const QString &numero, const QString &modelo, const QString &serie, int idCliente)
{
    QString documento;
    {
        Query q(conexao, QStringLiteral("select CPF, CNPJ from V_CLIENTES_RESUMO where ID_CLIENTE = :ID"),
                &transacao);
        q.param(QStringLiteral("ID")).setInteger(idCliente);
        q.open();
        if (!q.eof()) {
            const QString cpf = q.field(0).isNull() ? QString() : q.field(0).asString();
            // The CPF wins as soon as it holds one digit; one with punctuation alone or null falls
            // through to the CNPJ. The value keeps its stored punctuation, since it is compared as
            // text with the supplier's CNPJ column.
            documento = !shared::ApenasNumeros(cpf).isEmpty() ? cpf
                        : q.field(1).isNull()                 ? QString()
                                                              : q.field(1).asString();
        }
    }
    QString sql =
        QStringLiteral("select first 1 C.ID_NFCOMPRA from TB_NFCOMPRA C where C.NF_NUMERO = :NUMERO "
                       "and C.NF_MODELO = :MODELO and C.NF_SERIE = :SERIE");
    // Without digits in the document the supplier condition is left out, and number, model and
    // series alone decide. Several matches resolve to the lowest ID_NFCOMPRA. The CNPJ parameter
    // exists only with that condition, hence the same test again before it is bound.
    const bool comFornecedor = !shared::ApenasNumeros(documento).isEmpty();
    if (comFornecedor)
        sql += QStringLiteral(
            " and C.ID_FORNEC in (select F.ID_FORNEC from V_FORNECEDORES F where F.CNPJ = :CNPJ)");
    Query q(conexao, sql + QStringLiteral(" order by C.ID_NFCOMPRA"), &transacao);
    // The number is compared as an integer, so "000123" finds 123; text that is not a number
    // becomes 0.
    q.param(QStringLiteral("NUMERO")).setInteger(numero.trimmed().toInt());
    q.param(QStringLiteral("MODELO")).setString(modelo.trimmed());
    q.param(QStringLiteral("SERIE")).setString(serie.trimmed());
    if (comFornecedor)
        q.param(QStringLiteral("CNPJ")).setString(documento);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

TDocumentoNFe LeDocumentoNFe(platform::db::Connection &conexao, platform::db::Transaction &transacao, int id,
                             TfscModeloDF modelo)
{
    TDocumentoNFe d;
    d.id = id;
    Query q(conexao,
            QStringLiteral("select first 1 ID_NFE, STATUS, PROTOCOLO, RECIBO, TIPO, NF_NUMERO, NF_SERIE, "
                           "NF_MODELO, ID_CLIENTE, ID_REGISTRO from %1 where ID_NFVENDA = :ID")
                .arg(modelo == TfscModeloDF::moNFCe ? QStringLiteral("V_NFCE") : QStringLiteral("V_NFE")),
            &transacao);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // With no row the result keeps its defaults, including `venda` true and a filled `id`, so
    // `existe` has to be tested before the other fields are relied on.
    if (q.eof())
        return d;
    auto texto = [&](int i) { return q.field(i).isNull() ? QString() : q.field(i).asString().trimmed(); };
    d.existe = true;
    d.chave = texto(0);
    d.status = texto(1);
    d.protocolo = texto(2);
    d.recibo = texto(3);
    // TIPO "1" makes it a sale; another value, null included, makes it an entry handled through
    // the purchase tables.
    d.venda = texto(4) == QLatin1String("1");
    d.numero = texto(5);
    d.serie = texto(6);
    d.modelo = texto(7);
    d.idCliente = q.field(8).isNull() ? 0 : q.field(8).asInteger();
    d.idRegistro = q.field(9).isNull() ? 0 : q.field(9).asInteger();
    return d;
}

void CancelaDocumentoDaNFe(platform::db::Connection &conexao, const TDocumentoNFe &doc)
{
    if (doc.venda) {
        shared::CancelaNotaFiscal(doc.id, QStringLiteral("NFVENDA"), 0, true, true, &conexao);
        return;
    }
    int idCompra = 0;
    {
        // The read-only transaction lasts just for the search and is closed before the
        // cancellation starts its own work on the same connection.
        platform::db::Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
        idCompra = LocalizaCompraDaNFe(conexao, t, doc.numero, doc.modelo, doc.serie, doc.idCliente);
    }
    if (idCompra > 0)
        shared::CancelaNotaFiscal(idCompra, QStringLiteral("NFCOMPRA"), 0, true, true, &conexao);
}

void MovimentaEstoqueNFe(const TDocumentoNFe &doc, bool autorizacao, platform::db::Transaction &transacao,
                         bool reportaFalhas)
{
    // True means stock goes out. A sale authorised (true, true) goes out and a sale cancelled
    // (true, false) comes back; an entry authorised (false, true) comes in and an entry cancelled
    // (false, false) goes out again.
    const bool saida = doc.venda == autorizacao;
    // the lines of a sale brought from fiscal coupons: the coupons took their stock at the till
    const std::set<int> doCupom =
        doc.venda ? shared::LinhasDeCupomNFVenda(transacao.connection(), transacao, doc.id) : std::set<int>();
    shared::MovimentaEstoqueNFVenda(doc.id, saida, !autorizacao,
                                    doc.venda ? QStringLiteral("NFVENDA") : QStringLiteral("NFCOMPRA"),
                                    &transacao.connection(), &transacao, reportaFalhas, true, doCupom);
}

void AtualizaRegistrosNFe(platform::db::Connection &conexao, const TDocumentoNFe &doc, bool autorizacao,
                          int idCompra)
{
    // The authority's answer is already committed here, so an exception must not reach the caller
    // as if the issue had failed. A failing step also skips the ones after it in the block.
    try {
        if (!doc.venda) {
            if (autorizacao)
                shared::RegistraNFCompraPAF(idCompra, &conexao);
            // The means-of-payment register (A2) of a purchase is not written: the view its integrity key
            // is computed from is not defined, so its row could only stand without a key.
            shared::AtualizaChaveNFeCompraPAF(idCompra, doc.chave, &conexao);
            return;
        }
        // The sale is entered before its keys are refreshed, as the refresh covers the rows just
        // written; a cancellation needs the refresh alone.
        if (autorizacao)
            shared::RegistraNFVendaPAF(doc.id, &conexao);
        shared::AtualizaChavesNFVendaPAF(doc.id, &conexao, doc.modelo.trimmed());
    } catch (const std::exception &e) {
        shared::EnviaRelatorioErro(QStringLiteral("Registros fiscais do documento %1: ").arg(doc.id) +
                                       QString::fromUtf8(e.what()),
                                   QStringLiteral("ERRO"), &conexao);
    }
}

void EnviaXmlArquivo(const QString &xml, const QString &chave, int id, bool producao, const QString &modelo,
                     platform::db::Connection *conexao)
{
    if (xml.trimmed().isEmpty())
        return;
    // Asked first on the caller's own connection: where the archive's terms are not accepted (or the
    // kind's upload is off) no thread is started and no connection attached per document.
    try {
        // A reason returned here ends the call quietly. A DbError does not: the upload thread is
        // started anyway and decides for itself.
        if (conexao && !shared::MotivoSemEnvioApi(*conexao, modelo).isEmpty())
            return;
    } catch (const platform::db::DbError &) {
        // the upload's thread asks on its own connection
    }
    // The archive keeps the document as it was signed: its exact UTF-8 bytes.
    auto *t =
        new shared::TThreadEnviaDadosApi(xml.toUtf8(), shared::ApenasNumeros(chave), id, producao, modelo,
                                         QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Counted before start(), so that a thread finishing at once cannot lower the counter before
    // it was raised.
    ++enviosEmAndamento();
    // The direct connection runs this on the finishing thread itself. The default kind would queue
    // it to the thread that created the object, and the count would then stay up until that
    // thread's event loop ran.
    QObject::connect(
        t, &QThread::finished, t, [] { --enviosEmAndamento(); }, Qt::DirectConnection);
    // The thread object has no other owner and is deleted through this signal, so the pointer must
    // not be kept after start().
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

int EnviosXmlEmAndamento()
{
    // A snapshot: uploads may finish or start right after it is read.
    return enviosEmAndamento().load();
}

} // namespace tavil::fiscal
