/*
 * Turns a customs declaration file into rows of the purchase import model. CarregaXMLDI checks the
 * operation code, sends the file through the intake and then has leDeclaracao gather the texts of
 * the header, its additions and their goods into plain structs. It walks those structs and appends
 * one item per described good, repeating the header's data on each, converting dates and
 * quantities on the way and asking TCasamentoItensXml for a product by description. An exception
 * during this work is shown to the user and ends as Recusado.
 */
#include "backoffice/documents/purchase/imports/carrega_xml_di.h"

#include <exception>
#include <optional>

#include <QXmlStreamReader>

#include "backoffice/documents/purchase/imports/casamento_itens_xml.h"
#include "backoffice/documents/purchase/imports/cfop_unidade_xml.h"
#include "fiscal/dfe/entrada_xml.h"
#include "platform/db/query_pool.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

// Holds the raw texts of one good; nothing is converted until CarregaXMLDI builds the item.
struct TMercadoriaDI
{
    QString descricao, quantidade, unidade;
};

struct TAdicaoDI
{
    QString numero, ncm;
    QList<TMercadoriaDI> mercadorias;
};

struct TDeclaracaoDI
{
    QString importadorNumero, importadorEnderecoUf, urfDespachoNome, numeroDI, dataRegistro, dataDesembaraco,
        viaTransporteCodigo;
    QList<TAdicaoDI> adicoes;
};

// The declaration's elements by name (the intake has already refused DOCTYPEs and malformed text).
TDeclaracaoDI leDeclaracao(const QString &texto)
{
    TDeclaracaoDI di;
    QXmlStreamReader x(texto);
    // These pointers tell which level is open: both null means the header, adicao alone an
    // addition, mercadoria a good. Each is taken after the append that may move the list's storage
    // and dropped at the closing tag, so it does not outlive its element.
    TAdicaoDI *adicao = nullptr;
    TMercadoriaDI *mercadoria = nullptr;
    while (!x.atEnd()) {
        x.readNext();
        // The end tag of a field read below does not arrive here, since readElementText consumes
        // it.
        if (x.isEndElement()) {
            if (x.name() == u"mercadoria")
                mercadoria = nullptr;
            else if (x.name() == u"adicao")
                adicao = nullptr;
            continue;
        }
        if (!x.isStartElement())
            continue;
        const auto nome = x.name();
        if (nome == u"adicao") {
            di.adicoes.append(TAdicaoDI());
            adicao = &di.adicoes.last();
            continue;
        }
        if (nome == u"mercadoria" && adicao) {
            adicao->mercadorias.append(TMercadoriaDI());
            mercadoria = &adicao->mercadorias.last();
            continue;
        }
        // The deepest open level is tried first and a name counts only at its own level: a
        // numeroDI repeated inside an addition is ignored instead of replacing the header's.
        if (mercadoria) {
            if (nome == u"descricaoMercadoria")
                mercadoria->descricao = x.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (nome == u"quantidade")
                mercadoria->quantidade = x.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (nome == u"unidadeMedida")
                mercadoria->unidade = x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (adicao) {
            if (nome == u"numeroAdicao")
                adicao->numero = x.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (nome == u"dadosMercadoriaCodigoNcm")
                adicao->ncm = x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else {
            QString *campo = nullptr;
            if (nome == u"importadorNumero")
                campo = &di.importadorNumero;
            else if (nome == u"importadorEnderecoUf")
                campo = &di.importadorEnderecoUf;
            else if (nome == u"urfDespachoNome")
                campo = &di.urfDespachoNome;
            else if (nome == u"numeroDI")
                campo = &di.numeroDI;
            else if (nome == u"dataRegistro")
                campo = &di.dataRegistro;
            else if (nome == u"dataDesembaraco")
                campo = &di.dataDesembaraco;
            else if (nome == u"viaTransporteCodigo")
                campo = &di.viaTransporteCodigo;
            if (campo)
                *campo = x.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    return di;
}

// 20240315 becomes 15 March 2024; blank or differently shaped text gives an invalid QDate and
// raises nothing.
QDate dataDI(const QString &aaaammdd)
{
    return QDate::fromString(aaaammdd.trimmed(), QStringLiteral("yyyyMMdd"));
}

// An integer text with five implied decimals (150000 is 1.5), kept to four places.
Currency quantidadeDI(const QString &texto)
{
    bool ok = false;
    // The raw value counts ten-thousandths, so dividing by 10 takes five places to four: 123456
    // gives raw 12345, that is 1.2345, with the last digit cut, not rounded. Text that is not a
    // whole number gives zero.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? Currency::fromRaw(n / 10) : Currency();
}

} // namespace

TResultadoCargaXml CarregaXMLDI(platform::db::Connection &conexao, const QString &caminho,
                                TModeloXmlCompra &modelo, const QString &cfopCompra)
{
    modelo.cdsNCMAtualiza.clear();
    modelo.ProdutosNCMDiferente.clear();
    // 3102 passes, while 1102 or an empty code is refused before the file is opened. The items of
    // an earlier load are still in the model at that point.
    if (!cfopCompra.startsWith(QLatin1Char('3'))) {
        shared::CaixaMensagem(
            QStringLiteral("Para importar uma DI(Declaração de Importação) é obrigatório que a "
                           "Natureza da Operação seja de importação."),
            QStringLiteral("Ateñção"), platform::MbOk | platform::MbIconInformation);
        return TResultadoCargaXml::Recusado;
    }
    const fiscal::TEntradaXml entrada =
        fiscal::RecebeArquivoXmlExterno(caminho, fiscal::TTipoXmlExterno::DeclaracaoImportacao, QString());
    if (!entrada.Aceito) {
        shared::MostraMensagem(entrada.Erro, platform::MessageKind::Warning);
        return TResultadoCargaXml::Recusado;
    }
    // Items, lots and load data are replaced only once the intake has accepted the file, so a
    // refused file leaves them alone.
    modelo.sarquivo_caminho = caminho;
    modelo.aDI = true;
    modelo.FImportando = true;
    modelo.CDSITEM.clear();
    modelo.cdsLotes.clear();
    modelo.DadosCarga.clear();
    try {
        const TDeclaracaoDI di = leDeclaracao(entrada.Texto);
        const TTabelasItemXml tabelas = CarregaTabelasItemXml(conexao);
        // No supplier links for a declaration: the description alone suggests the product. The look-ups
        // read in one read-only transaction.
        std::optional<platform::db::QueryPoolScope> consultas(std::in_place, conexao);
        // The flags are, in order, suggest a product, ignore bar codes, ignore descriptions.
        // Suggestion is fixed on here, whereas the NF-e loader takes it from a store parameter.
        TCasamentoItensXml casamento(conexao, QString(), {true, true, false});
        for (const TAdicaoDI &adicao : di.adicoes)
            for (const TMercadoriaDI &m : adicao.mercadorias) {
                // The description is the only key used for matching, so a good without one makes
                // no item.
                if (m.descricao.trimmed().isEmpty())
                    continue;
                TItemXmlCompra item;
                item.POR_BC_ICMS = Currency();
                item.SITUACAO = 1;
                QString descricao = m.descricao;
                // Quotes go before the cut, so the 50 places are filled with characters that stay.
                // The shortened text is also the one searched for below.
                descricao.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
                item.DESCRICAO_FORNECEDOR = descricao.left(50);
                // NCM may give way to the product's code further down; NCM_FORNECEDOR keeps the
                // declared one.
                item.NCM_FORNECEDOR = item.NCM = adicao.ncm;
                item.CNPJ = di.importadorNumero;
                item.UF_TERCEIRO = di.importadorEnderecoUf;
                item.LOC_DESEMB = di.urfDespachoNome;
                item.QTD_ITEM = quantidadeDI(m.quantidade);
                item.DI = QStringLiteral("S");
                item.NUM_DECL = di.numeroDI;
                item.DT_REGDECL = dataDI(di.dataRegistro);
                item.DT_DESEMB = dataDI(di.dataDesembaraco);
                item.NUM_ADICAO = adicao.numero;
                item.ID_VIA_TRANSP = di.viaTransporteCodigo;
                item.UNI_XML = m.unidade.trimmed().toUpper();
                item.UNI_MEDIDA = PropoeUnidade(item.UNI_XML, tabelas);
                const TCasamentoItem casa =
                    casamento.Casa({QString(), QString(), QString(), item.DESCRICAO_FORNECEDOR});
                if (casa.produto) {
                    const TProdutoXml &p = *casa.produto;
                    // Situation 1 is a row without a product and 2 a row with a suggested one;
                    // this loader never sets 3, the linked state.
                    item.SITUACAO = 2;
                    item.ID_IDENTIFICADOR = p.idIdentificador;
                    item.ID_ESTOQUE = p.idEstoque;
                    item.DESCRICAO_ESTOQUE = p.descricao;
                    // The unit proposed from the document stands only when the document's own unit
                    // is an active one; otherwise the product's unit is used.
                    if (item.UNI_XML.isEmpty() || !tabelas.unidadesAtivas.contains(item.UNI_XML))
                        item.UNI_MEDIDA = p.unidade;
                    // The difference has to be recorded before the assignment, which overwrites
                    // the declared code that the record needs.
                    if (item.NCM != p.ncm) {
                        modelo.RegistraNCMDiferente(p.idIdentificador, item.NCM, p.descricao);
                        item.NCM = p.ncm;
                    }
                    item.GRADE_SERIE = p.gradeSerie;
                    item.CST_PARAM_VALOR = item.CST;
                    item.CSOSN_PARAM_VALOR = item.CSOSN;
                }
                modelo.CDSITEM.append(item);
            }
        // Ends the shared read before a message can wait for the user. If an exception leaves the
        // block earlier, the optional's destructor does the same.
        consultas.reset();
        modelo.ItensComVariosProdutos = casamento.ItensComVariosProdutos();
        const QString varios = casamento.MensagemVariosProdutos();
        if (!varios.isEmpty())
            shared::MostraMensagem(varios, platform::MessageKind::Information);
    } catch (const std::exception &e) {
        modelo.FImportando = false;
        shared::MostraMensagem(
            QStringLiteral("Arquivo XML correspondente não criado ou inválido.\r\rMensagem do "
                           "sistema: \r\r") +
                QString::fromUtf8(e.what()),
            platform::MessageKind::Warning);
        return TResultadoCargaXml::Recusado;
    }
    modelo.FImportando = false;
    return TResultadoCargaXml::Carregado;
}

} // namespace tavil::backoffice
