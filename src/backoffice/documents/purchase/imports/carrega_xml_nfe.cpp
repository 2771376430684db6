/*
 * Loads a supplier's NF-e file into the purchase import model. CarregaXMLNFe guards the importing
 * flag and turns exceptions into a message, while carrega does the work in a fixed order: intake,
 * parsing, recipient and authenticity checks, supplier and duplicate checks, items, then
 * transport, payments and totals. The preenche functions each copy one part of the parsed document
 * to the screen texts and header fields of the model. The XML copy is stored only after the items
 * have been read, past the last point where the load can be refused or cancelled.
 */
#include "backoffice/documents/purchase/imports/carrega_xml_nfe.h"

#include <exception>
#include <optional>

#include <QFileInfo>
#include <QXmlStreamReader>

#include "backoffice/documents/purchase/imports/arquivo_xml_compra.h"
#include "backoffice/documents/purchase/imports/casamento_itens_xml.h"
#include "backoffice/documents/purchase/imports/cfop_unidade_xml.h"
#include "backoffice/documents/purchase/imports/item_xml_compra.h"
#include "fiscal/dfe/entrada_xml.h"
#include "fiscal/enums/identification_codes.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/issuing/situacao_chave_nfe.h"
#include "fiscal/nfe/model/nfe_enums.h"
#include "fiscal/nfe/xml/nfe_reader.h"
#include "platform/db/query.h"
#include "platform/db/query_pool.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

namespace {

using platform::MessageKind;

const QString kInvalido = QStringLiteral("Arquivo XML correspondente não criado ou inválido.");

// The CNPJ of the store's own registration (digits); empty when there is none.
QString cnpjDoEmitenteDoSistema(platform::db::Connection &conexao)
{
    // Reduced to digits so that it can be compared with the recipient's number whatever the
    // punctuation. An empty result makes carrega skip that comparison.
    platform::db::Query q(conexao, QStringLiteral("select first 1 CNPJ from TB_EMITENTE"));
    q.open();
    return q.eof() ? QString() : shared::ApenasNumeros(q.field("CNPJ").asString());
}

// The code arrives as a number and has lost its leading zeros: 1310100 becomes "01310100". Zero
// stands for no code and gives empty text.
QString cep(int valor)
{
    return valor ? QStringLiteral("%1").arg(valor, 8, 10, QLatin1Char('0')) : QString();
}

// Must run before the supplier check and the item loop, since the matching and the item context
// both take modelo.CNPJEmitente from here.
void preencheEmitente(const fiscal::TNFe &nfe, TModeloXmlCompra &modelo)
{
    auto &tela = modelo.Tela;
    const auto &ide = nfe.Ide;
    tela.EditNumero = QString::number(ide.nNF);
    tela.EditSerie = QString::number(ide.serie);
    tela.EditOperacao = ide.natOp;
    // A missing issue date becomes empty text, not a formatted zero date.
    tela.EditEmissao = ide.dEmi.isZero() ? QString() : ide.dEmi.date().toString(QStringLiteral("dd/MM/yyyy"));
    const auto &emit = nfe.Emit;
    modelo.Emitente = emit;
    tela.EditFornecedor = emit.xNome;
    // The digits are kept for look-ups and the punctuated form goes to the screen only.
    modelo.CNPJEmitente = shared::ApenasNumeros(emit.CNPJCPF);
    tela.EditCnpj = shared::FormataCnpjCpf(modelo.CNPJEmitente);
    tela.EditEndereco = emit.EnderEmit.xLgr;
    tela.EditNumeroEnd = emit.EnderEmit.nro;
    tela.EditBairroEnd = emit.EnderEmit.xBairro.left(35);
    tela.EditCidadeEnd = emit.EnderEmit.xMun;
    tela.EditUfEnd = emit.EnderEmit.UF;
    tela.EditCepEnd = cep(emit.EnderEmit.CEP);
}

void preencheTransporte(const fiscal::TNFe &nfe, TModeloXmlCompra &modelo)
{
    const auto &transp = nfe.Transp;
    modelo.CabecalhoXML.modFrete = fiscal::ModalidadeFreteToStr(transp.modFrete);
    const auto &t = transp.Transporta;
    // A name or a number alone is enough to count as a carrier, so one without a CNPJ is still
    // taken, with an empty number on the screen.
    if (!t.xNome.isEmpty() || !t.CNPJCPF.isEmpty()) {
        modelo.Tela.EditTransportadora = t.xNome;
        modelo.CNPJTransportadora = shared::ApenasNumeros(t.CNPJCPF);
        modelo.Tela.EditCNPJTransp = modelo.CNPJTransportadora.isEmpty()
                                         ? QString()
                                         : shared::FormataCnpjCpf(modelo.CNPJTransportadora);
        modelo.Tela.EditTranspEndereco = t.xEnder;
        modelo.sCidadeTransp = t.xMun;
        modelo.UFTransp = t.UF;
    }
    // Only the first volume group is used, however many the document has; a quantity of zero is
    // shown as empty.
    if (transp.Vol.Count() > 0) {
        const auto &vol = transp.Vol.Items(0);
        modelo.CabecalhoXML.qvol = vol.qVol ? QString::number(vol.qVol) : QString();
        modelo.CabecalhoXML.esp = vol.esp;
        modelo.CabecalhoXML.marca = vol.marca;
        modelo.CabecalhoXML.nvol = vol.nVol;
    }
}

void preenchePagamentosECobrancas(const fiscal::TNFe &nfe, TModeloXmlCompra &modelo)
{
    modelo.PagamentosXML.clear();
    if (nfe.pag.Count() > 0) {
        // Replaces the indicator carrega set from the document's identification, so this call has
        // to come after that assignment. Without payments the earlier value stays.
        modelo.CabecalhoXML.indPag = fiscal::IndicadorPagamentoToStr(nfe.pag.Items(0).indPag);
        // vTroco is the change given, not a payment.
        for (int i = 0; i < nfe.pag.Count() && i < MaximoPagamentosXML; ++i) {
            const auto &p = nfe.pag.Items(i);
            modelo.PagamentosXML.append({fiscal::FormaPagamentoToStr(p.tPag), p.vPag});
        }
    }
    // Instalments beyond the maximum are left out. A missing due date becomes a null QDate, and a
    // negative amount becomes zero: -5.00 is stored as 0.
    for (int i = 0; i < nfe.Cobr.Dup.Count() && i < MaximoCobrancasXML; ++i) {
        const auto &d = nfe.Cobr.Dup.Items(i);
        modelo.CobrancasXML.append({d.nDup, d.dVenc.isZero() ? QDate() : d.dVenc.date(),
                                    d.vDup > platform::Currency() ? d.vDup : platform::Currency()});
    }
}

// Whether the document's totals hold the services group, whatever its figures.
bool temTotalServicos(const QString &texto)
{
    QXmlStreamReader xml(texto);
    QStringList caminho;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The name is pushed after this test, so the last entry of caminho is the parent. An
            // ISSQNtot anywhere but directly under total does not count.
            if (xml.name() == u"ISSQNtot" && !caminho.isEmpty() && caminho.last() == u"total")
                return true;
            caminho.append(xml.name().toString());
        } else if (token == QXmlStreamReader::EndElement && !caminho.isEmpty()) {
            caminho.removeLast();
        }
    }
    return false;
}

void preencheTotais(const fiscal::TNFe &nfe, bool comTotalServicos, TModeloXmlCompra &modelo)
{
    const auto &t = nfe.Total.ICMSTot;
    auto &tela = modelo.Tela;
    tela.EditFrete = TextoDecimalXml(t.vFrete);
    tela.EditSeguro = TextoDecimalXml(t.vSeg);
    tela.EditOutras = TextoDecimalXml(t.vOutro);
    tela.EditDesconto = TextoDecimalXml(t.vDesc);
    tela.EditBaseIcms = TextoDecimalXml(t.vBC);
    tela.EditValorIcms = TextoDecimalXml(t.vICMS);
    tela.editValorIpi = TextoDecimalXml(t.vIPI);
    // Zero gets a fixed text here, while the neighbouring fields leave zero to TextoDecimalXml.
    tela.Editcpst = t.vFCPST == platform::Currency() ? QStringLiteral("0,00") : TextoDecimalXml(t.vFCPST);
    tela.MaskEditTotalNF = TextoDecimalXml(t.vNF);
    tela.maskEditTotalProd = TextoDecimalXml(t.vProd);
    // The services total is written when the group exists, even if its value is zero; without the
    // group the field is not touched.
    if (comTotalServicos)
        tela.MaskEditTotalServ = TextoDecimalXml(nfe.Total.ISSQNtot.vServ);
    // The total kept for calculation has two places: 10.1234 becomes 10.12.
    modelo.cTotalNF = t.vNF.rounded(2);
    tela.MemoInformacoes = nfe.InfAdic.infCpl;
}

// Steps that may be refused; the caller clears the importing flag whatever happens.
TResultadoCargaXml carrega(platform::db::Connection &conexao, const QString &caminho,
                           TModeloXmlCompra &modelo, const TOpcoesCargaXml &opcoes)
{
    const bool sugerir = shared::LeParametro(conexao, QStringLiteral("IMP_XML_SUGERIR_ITEM")) == u"S";
    const bool mesmoCNPJ = shared::LeParametro(conexao, QStringLiteral("IMP_XML_COMPRA_MESMO_CNPJ")) == u"S";

    const fiscal::TEntradaXml entrada =
        fiscal::RecebeArquivoXmlExterno(caminho, fiscal::TTipoXmlExterno::NFe, opcoes.pastaSchemas,
                                        fiscal::ConferenciaAutorizacaoLoja(conexao));
    if (!entrada.Aceito) {
        shared::MostraMensagem(entrada.Erro, MessageKind::Warning);
        return TResultadoCargaXml::Recusado;
    }
    // Runs after the intake has accepted the file, so a file refused there does not wipe the
    // billing data already loaded.
    modelo.LimpaDadosCobranca();

    fiscal::TNFe nfe;
    try {
        fiscal::TNFeR leitor(nfe);
        leitor.Leitor().setArquivo(entrada.Texto);
        // A false return is turned into an exception so that a document without its main group and
        // a parser failure end in the same message and result.
        if (!leitor.LerXml())
            throw std::runtime_error("documento sem infNFe");
    } catch (const std::exception &e) {
        shared::MostraMensagem(kInvalido + QStringLiteral("\r\rMensagem do sistema: \r\r") +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Warning);
        return TResultadoCargaXml::Recusado;
    }

    if (mesmoCNPJ) {
        const QString proprio = cnpjDoEmitenteDoSistema(conexao);
        // Skipped when the store has no registered CNPJ. With one, a recipient whose number is
        // blank also counts as different and stops the load.
        if (!proprio.isEmpty() && shared::ApenasNumeros(nfe.Dest.CNPJCPF) != proprio) {
            shared::MostraMensagem(
                QStringLiteral("O CNPJ do destinatário no XML é diferente do CNPJ do cadastro "
                               "do emitente no sistema.\r\nA importação será abortada."),
                MessageKind::Warning);
            return TResultadoCargaXml::Recusado;
        }
    }
    // Not the supplier's authorised document: told why before anything is kept; the store decides.
    if (!entrada.Verificado &&
        shared::CaixaMensagem(TextoNFeNaoVerificada(entrada), QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconWarning | platform::MbDefButton2) !=
            platform::AnswerYes)
        return TResultadoCargaXml::Recusado;
    modelo.Aviso = entrada.Aviso();
    modelo.XmlVerificado = entrada.Verificado;
    // For an unverified document the question above has already listed the warnings, so only a
    // verified one shows them here.
    if (entrada.Verificado && !modelo.Aviso.isEmpty())
        shared::MostraMensagem(modelo.Aviso, MessageKind::Warning);

    modelo.CabecalhoXML.id_chave = entrada.Chave;
    modelo.Tela.EditChave = entrada.Chave;
    const TTabelasItemXml tabelas = CarregaTabelasItemXml(conexao);
    // Earlier items are dropped only now, so a refusal or a No to the question above leaves them
    // in place.
    modelo.CDSITEM.clear();
    modelo.cdsLotes.clear();
    modelo.DadosCarga.clear();
    modelo.CaracteresInvalidos.clear();

    // Version 3.10 carries the indicator in the identification group; for other versions it starts
    // empty and comes from the first payment, if there is one.
    modelo.CabecalhoXML.indPag =
        entrada.Versao == u"3.10" ? fiscal::IndicadorPagamentoToStr(nfe.Ide.indPag) : QString();
    preencheEmitente(nfe, modelo);

    // The callback receives the model before the duplicate check reads modelo.IdFornecedorXML;
    // keep this order.
    if (!modelo.aDI && opcoes.verificaFornecedor)
        opcoes.verificaFornecedor(modelo);
    // A duplicate ends as Cancelado, not Recusado, and is tested before the loop so that no item
    // look-ups are spent on it.
    if (opcoes.verificaNFDuplicada &&
        opcoes.verificaNFDuplicada(modelo.Tela.EditNumero, modelo.Tela.EditSerie, QStringLiteral("55"),
                                   modelo.IdFornecedorXML))
        return TResultadoCargaXml::Cancelado;

    // The items' look-ups read in one read-only read-committed transaction (each still sees what was
    // committed before it ran), not in a transaction of their own each.
    std::optional<platform::db::QueryPoolScope> consultas(std::in_place, conexao);
    TCasamentoItensXml casamento(conexao, modelo.CNPJEmitente,
                                 {sugerir, opcoes.desconsiderarEAN, opcoes.desconsiderarDescricao});
    TContextoItemXml contexto{tabelas, casamento, modelo.CNPJEmitente, nfe.Emit.EnderEmit.UF};
    const int total = nfe.Det.Count();
    for (int i = 0; i < total; ++i) {
        // One item without quantity refuses the whole document. The lists are emptied so that the
        // items read before it do not remain as a partial import, and the shared read ends before
        // the message waits for the user.
        if (!LeItemXmlCompra(nfe.Det.Items(i), contexto, modelo)) {
            consultas.reset();
            modelo.CDSITEM.clear();
            modelo.cdsLotes.clear();
            modelo.DadosCarga.clear();
            shared::MostraMensagem(
                QStringLiteral("Foi encontrado um item com quantidade zerada.\rA importação do "
                               "xml será cancelada."),
                MessageKind::Warning);
            return TResultadoCargaXml::Recusado;
        }
        // Counts from 1, so the last call reports total of total.
        if (opcoes.progresso)
            opcoes.progresso(i + 1, total);
    }
    // The look-ups are over; the shared read must not stay open through the write, callbacks and
    // messages that follow.
    consultas.reset();
    modelo.ItensComVariosProdutos = casamento.ItensComVariosProdutos();

    preencheTransporte(nfe, modelo);
    preenchePagamentosECobrancas(nfe, modelo);
    preencheTotais(nfe, temTotalServicos(entrada.Texto), modelo);

    if (!modelo.CaracteresInvalidos.isEmpty() && opcoes.mostraCaracteresInvalidos)
        opcoes.mostraCaracteresInvalidos(modelo.CaracteresInvalidos);

    // Stores the received bytes, not the decoded text that was parsed, along with the warning and
    // whether the document was verified.
    GravaArquivoXmlCompra(conexao, entrada.Chave, entrada.Bytes, modelo.Aviso, entrada.Verificado);

    // Called again now that items, transport and totals are filled in; unlike the first call, this
    // one does not depend on aDI.
    if (opcoes.verificaFornecedor)
        opcoes.verificaFornecedor(modelo);
    if (opcoes.verificaTransportadora)
        opcoes.verificaTransportadora(modelo);

    const QString varios = casamento.MensagemVariosProdutos();
    if (!varios.isEmpty())
        shared::MostraMensagem(varios, MessageKind::Information);
    return TResultadoCargaXml::Carregado;
}

} // namespace

// Builds the question carrega asks with No as the default button. Each failure takes its own line,
// so A and B give "\r- A\r- B" after the opening sentence, and warnings follow as a separate block
// when there are any.
QString TextoNFeNaoVerificada(const fiscal::TEntradaXml &entrada)
{
    QString texto =
        QStringLiteral("Esta NF-e não pôde ser confirmada como documento autorizado do fornecedor:");
    for (const QString &f : entrada.Falhas)
        texto += QStringLiteral("\r- ") + f;
    if (!entrada.Avisos.isEmpty())
        texto += QStringLiteral("\r\rAtenção: ") + entrada.Avisos.join(QStringLiteral("\r"));
    return texto +
           QStringLiteral("\r\rCarregar a NF-e assim mesmo? A cópia do XML ficará registrada como não "
                          "verificada.");
}

// Returns SemArquivo for a path that does not exist, before the importing flag is raised;
// otherwise the result is that of carrega, or Recusado when an exception escapes it.
TResultadoCargaXml CarregaXMLNFe(platform::db::Connection &conexao, const QString &caminho,
                                 TModeloXmlCompra &modelo, const TOpcoesCargaXml &opcoes)
{
    modelo.cdsNCMAtualiza.clear();
    modelo.ProdutosNCMDiferente.clear();
    modelo.sarquivo_caminho = caminho;
    if (!QFileInfo::exists(caminho))
        return TResultadoCargaXml::SemArquivo;
    modelo.FImportando = true;
    TResultadoCargaXml resultado = TResultadoCargaXml::Recusado;
    try {
        resultado = carrega(conexao, caminho, modelo, opcoes);
    } catch (const std::exception &e) {
        // The flag falls before the message opens, so code that runs while the box is on screen
        // does not see an import in progress.
        modelo.FImportando = false;
        shared::MostraMensagem(kInvalido + QStringLiteral("\r\rMensagem do sistema: \r\r") +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Warning);
        return TResultadoCargaXml::Recusado;
    }
    modelo.FImportando = false;
    return resultado;
}

} // namespace tavil::backoffice
