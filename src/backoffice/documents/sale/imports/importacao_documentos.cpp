/*
 * Brings the marked documents of one origin into the invoice being edited. Each document is first
 * checked for an earlier import, then its customer is set, and the loader of its origin reports an
 * outcome that decides whether the walk goes on, stops or abandons everything. One context object
 * is shared by the loaders and carries the stock rules, the starting line count and the running
 * counters. The closing steps run once after the walk, and only when at least one document was
 * taken. Screen work goes through the optional callbacks in `passos`.
 */
#include "backoffice/documents/sale/imports/importacao_documentos_linhas.h"

#include "backoffice/documents/lines/composition.h"

namespace tavil::backoffice::sale_imports {

// Returns an empty text when the coupon may be imported. The query finds a row only for a coupon
// that exists and has no link to an invoice, so a missing coupon gets the same answer as a linked
// one.
QString CupomJaImportado(platform::db::Connection &conexao, const TDadosNFVenda &dados, int idCupom)
{
    Query q(conexao, QStringLiteral("select C.ID_CUPOM from TB_CUPOM C where C.ID_CUPOM = :ID and not exists "
                                    "(select 1 from TB_CUPOM_NFVENDA L where L.ID_CUPOM = C.ID_CUPOM)"));
    q.param(QStringLiteral("ID")).setInteger(idCupom);
    q.open();
    if (q.eof())
        return kJaImportado;
    // The link table is not enough here: the coupon may already be among the lines of the invoice
    // being edited. This answer is a different text because ImportaDocumentos picks the message
    // kind by it.
    if (LinhaComValor(dados, "IMPORTACAO_ID", idCupom))
        return kJaImportadoAnteriormente;
    return {};
}

// Status 9 blocks the order, and so does an order that is not found. Any other status lets it
// through with an empty text.
QString DAVJaImportado(platform::db::Connection &conexao, int idPedido)
{
    Query q(conexao, QStringLiteral("select ID_STATUS from TB_PEDIDO_VENDA where ID_PEDIDO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idPedido);
    q.open();
    if (q.eof() || q.field(QStringLiteral("ID_STATUS")).asInteger() == 9)
        return kJaImportado;
    return {};
}

// All conditions sit in one query: status E or I, model 65 or 59, and no other invoice linked to
// this one. Failing any of them gives the same message, so the text does not tell which one
// failed.
QString NFCeSATJaImportado(platform::db::Connection &conexao, const TDadosNFVenda &dados, int idNFVenda)
{
    Query q(conexao, QStringLiteral("select 1 from TB_NFVENDA NF where NF.ID_NFVENDA = :ID "
                                    "and NF.STATUS in ('E', 'I') and NF.NF_MODELO in ('65', '59') "
                                    "and not exists (select 1 from TB_NFVENDA_VINCULO V "
                                    "where V.ID_NFVENDA_VINCULO = NF.ID_NFVENDA)"));
    q.param(QStringLiteral("ID")).setInteger(idNFVenda);
    q.open();
    if (q.eof())
        return kJaImportado;
    if (LinhaComValor(dados, "IMPORTACAO_ID", idNFVenda))
        return kJaImportadoAnteriormente;
    return {};
}

// One imported item is enough to block the whole pre-sale, as is one delivery row with status '0'.
// The pre-sale also needs a card id above 0; a null one counts as 0 and blocks it.
QString PreVendaJaImportada(platform::db::Connection &conexao, int idPreVenda)
{
    Query q(conexao, QStringLiteral("select 1 from V_PREVENDA P where P.ID_PREVENDA = :ID "
                                    "and coalesce(P.ID_CARTAO, 0) > 0 "
                                    "and not exists (select 1 from TB_PREVENDA_ITEM I "
                                    "join TB_PREVENDA_ITEM_IMPORTADO M on M.ID_ITEMPREV = I.ID_ITEMPREV "
                                    "where I.ID_PREVENDA = P.ID_PREVENDA) "
                                    "and not exists (select 1 from TB_PREVENDA_ENTREGA E "
                                    "where E.ID_PREVENDA = P.ID_PREVENDA and E.STATUS = '0')"));
    q.param(QStringLiteral("ID")).setInteger(idPreVenda);
    q.open();
    return q.eof() ? kJaImportado : QString();
}

QString OSJaImportada(platform::db::Connection &conexao, int idOS)
{
    Query q(conexao, QStringLiteral("select ID_STATUS from TB_OS where ID_OS = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idOS);
    q.open();
    if (q.eof() || q.field(0).asInteger() == 9)
        return kJaImportado;
    return {};
}

QString LocacaoJaImportada(platform::db::Connection &conexao, int idLocacao)
{
    Query q(conexao, QStringLiteral("select IMPORTADO_NFE from TB_LOCACAO where ID_LOCACAO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idLocacao);
    q.open();
    // The flag is trimmed before the comparison, so a value padded with blanks still counts as S.
    if (q.eof() || q.field(0).asString().trimmed() == QLatin1String("S"))
        return kJaImportado;
    return {};
}

QString ReceitaJaImportada(platform::db::Connection &conexao, int idReceita)
{
    Query q(conexao, QStringLiteral("select ID_SITUACAO from TB_OTICARECEITA where ID_OTICARECEITA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idReceita);
    q.open();
    if (q.eof() || q.field(0).asInteger() == 5)
        return kJaImportado;
    return {};
}

// Returns what was taken, refused or cancelled, plus the flags the caller needs for payment, price
// table and delivery address. The early returns leave `fechamento` unset by this function, so that
// flag tells a completed import from one that stopped before the closing steps.
TResultadoImportacao ImportaDocumentos(platform::db::Connection &conexao, TDadosNFVenda &dados, int origem,
                                       const std::vector<TDocumentoMarcado> &documentos,
                                       const TPassosImportacao &passos, const TOpcoesImportacao &opcoes)
{
    TResultadoImportacao r;
    // An origin outside this list returns before the invoice is touched. The `default` case of the
    // loader switch relies on it: only oiReceita can get there.
    if (origem != oiCupom && origem != oiNFCeSAT && origem != oiDAV && origem != oiPreVenda &&
        origem != oiDAVOS && origem != oiNFe && origem != oiKit && origem != oiLocacao && origem != oiReceita)
        return r;
    // Settles a line still being edited before the lines are counted and new ones are appended.
    dados.cdsNFV_Item.checkBrowseMode();
    dados.estado.iVendaInternaImportacao = 0;
    // Must be read before the loop, which adds lines. It later decides whether the document's own
    // payments may be taken over.
    const bool itensVazios = dados.cdsNFV_Item.isEmpty();
    TContextoImportacao ctx;
    ctx.estoqueNegativo = shared::LeParametro(conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")).trimmed() ==
                          QLatin1String("S");
    ctx.conferirPedidos = ConfereEstoque(conexao, dados);
    LeRegrasPedido(conexao, dados, ctx);
    ctx.linhasAntes = dados.cdsNFV_Item.recordCount();
    ctx.numeroAntes = dados.estado.wnum_item;
    std::vector<int> tomados;
    int vendedor = 0;
    int ultimoDocumento = 0;
    int formaUltimaLocacao = 0;
    std::map<int, Currency> demandaReceitas; // prescriptions: each product over the import so far
    const auto jaImportado = [&](int id) -> QString {
        switch (origem) {
        case oiCupom:
            return CupomJaImportado(conexao, dados, id);
        case oiNFCeSAT:
            return NFCeSATJaImportado(conexao, dados, id);
        case oiDAV:
            return DAVJaImportado(conexao, id);
        case oiPreVenda:
            return PreVendaJaImportada(conexao, id);
        case oiDAVOS:
            return OSJaImportada(conexao, id);
        case oiLocacao:
            return LocacaoJaImportada(conexao, id);
        case oiReceita:
            return ReceitaJaImportada(conexao, id);
        // Kits and NF-e have no earlier-import check, so the same one can be marked again.
        default:
            return {};
        }
    };
    // The price table notice for kits is given once, before the walk, not once per kit.
    if (origem == oiKit && passos.TabelaPrecosEscolhida && passos.AvisaTabelaPrecosKit &&
        passos.TabelaPrecosEscolhida())
        passos.AvisaTabelaPrecosKit();
    for (const TDocumentoMarcado &doc : documentos) {
        TCarga carga;
        if (const QString aviso = jaImportado(doc.ID); !aviso.isEmpty()) {
            // a document no longer importable is told for information, one already among the lines warned
            carga = Encerra(aviso, aviso == kJaImportadoAnteriormente ? platform::MessageKind::Warning
                                                                      : platform::MessageKind::Information);
        } else {
            // A pre-sale sets the customer by name. A blank name or the general "CLIENTES
            // DIVERSOS" leaves the invoice's customer as it was.
            if (origem == oiPreVenda) {
                const QString nome = doc.CLIENTE.trimmed();
                if (!nome.isEmpty() && nome != QLatin1String("CLIENTES DIVERSOS") &&
                    passos.DefineClientePorNome)
                    passos.DefineClientePorNome(nome);
            } else if (doc.ID_CLIENTE > 0 && origem != oiKit && origem != oiNFe && passos.DefineCliente) {
                // Kits and NF-e never change the customer, nor does a document without a customer
                // id.
                passos.DefineCliente(doc.ID_CLIENTE);
            }
            // Read again for each document and after the customer step, since that step may have
            // changed the customer of the invoice.
            LeAliquotaSTDestino(conexao, dados, ctx);
            try {
                switch (origem) {
                case oiCupom:
                case oiNFCeSAT:
                    // These two loaders return a text instead of a TCarga. An empty one leaves
                    // `carga` at its default, any other ends the walk with that message.
                    if (const QString a = origem == oiCupom ? CarregaCupom(conexao, dados, doc)
                                                            : CarregaNFCeSAT(conexao, dados, doc);
                        !a.isEmpty())
                        carga = Encerra(a, a == kJaImportado ? platform::MessageKind::Information
                                                             : platform::MessageKind::Warning);
                    break;
                case oiDAV:
                    carga = CarregaDAV(conexao, dados, doc, opcoes, ctx, passos);
                    break;
                case oiPreVenda:
                    carga = CarregaPreVenda(conexao, dados, doc, ctx, passos);
                    break;
                case oiDAVOS:
                    carga = CarregaOS(conexao, dados, doc, opcoes, ctx, passos);
                    break;
                case oiNFe:
                    // Recorded as the invoice's referenced document, without lines.
                    dados.estado.iImportaID = doc.ID;
                    // Each marked NF-e overwrites the reference, so after several the last one
                    // handled remains.
                    dados.estado.iImportaTipo = oiNFe;
                    r.nfeReferenciada = doc.ID;
                    break;
                case oiKit:
                    carga = CarregaKit(conexao, dados, doc, opcoes, ctx, passos);
                    break;
                case oiLocacao:
                    carga = CarregaLocacao(conexao, dados, doc, ctx, passos);
                    break;
                default:
                    carga = CarregaReceita(conexao, dados, doc, opcoes, ctx, demandaReceitas, passos);
                    break;
                }
            } catch (const items::EAbortSilencioso &) {
                // A composed line whose raw materials are missing (told) ends the import where it stood:
                // the line being read is dropped, the lines appended before it stay and nothing closes.
                if (dados.cdsNFV_Item.state() != platform::dataset::DataSetState::Browse)
                    dados.cdsNFV_Item.cancel();
                // The counters live in the context while the loaders run, so every exit after the
                // loop has started has to copy them into the result.
                r.itensRecusados = ctx.recusados;
                r.documentosSemQuantidade = ctx.semQuantidade;
                return r;
            }
        }
        if (carga.fim == TCarga::Tomado) {
            ++r.documentosTomados;
            ultimoDocumento = doc.ID;
            tomados.push_back(doc.ID);
            // The last taken document that has a seller wins: sellers 4, 7 and 0 in that order
            // leave 7.
            if (doc.ID_VENDEDOR > 0)
                vendedor = doc.ID_VENDEDOR;
            if (origem == oiLocacao) {
                Query f(conexao, QStringLiteral("select ID_FMAPGTO from TB_LOCACAO where ID_LOCACAO = :ID"));
                f.param(QStringLiteral("ID")).setInteger(doc.ID);
                f.open();
                // Overwritten by each rental taken, so the payment rule after the loop looks at
                // the last one only.
                formaUltimaLocacao = f.eof() ? 0 : f.field(0).asInteger();
            }
            // Taxes are worked out after each document, with the FCP data loaded first. Coupons,
            // NFC-e/SAT sales and NF-e references skip this step and meet the tax callback only at
            // the closing.
            if (origem != oiCupom && origem != oiNFCeSAT && origem != oiNFe) {
                CarregaFCPDestinoItens(conexao, dados, ctx.linhasAntes);
                if (passos.CalculaImpostos)
                    passos.CalculaImpostos();
            }
            continue;
        }
        if (carga.fim == TCarga::Cancelado) {
            // A cancelled document is only counted, and the walk goes on with the next one.
            ++r.documentosCancelados;
            continue;
        }
        if (carga.fim == TCarga::CancelaTudo) {
            // The reservation question answered No: the import's lines are gone, nothing closes.
            r.importacaoCancelada = true;
            r.itensRecusados = ctx.recusados;
            r.documentosSemQuantidade = ctx.semQuantidade;
            return r;
        }
        // Already imported (or the repetition refused): the message, and the walk ends with the lines of
        // the documents taken so far.
        r.mensagem = carga.mensagem;
        if (!carga.mensagem.isEmpty())
            shared::MostraMensagem(carga.mensagem, carga.tipo);
        // With A, B and C marked and B already imported, A stays, C is never looked at, and the
        // closing steps still run for A.
        break;
    }
    r.itensRecusados = ctx.recusados;
    r.documentosSemQuantidade = ctx.semQuantidade;
    r.itensLocacao = ctx.itensLocacao;
    // Nothing taken means nothing to close; a message from the walk is still in the result.
    if (r.documentosTomados == 0)
        return r;

    // Coupons and NFC-e/SAT sales were paid at the checkout: payment form and plan 1, locked.
    if (origem == oiCupom || origem == oiNFCeSAT)
        r.pagamentoTravado = true;
    r.formasPagamentoTravadas = origem == oiNFCeSAT;
    // Rentals are charged by their own receivables: the invoice bills nothing.
    if (origem == oiLocacao && formaUltimaLocacao > 1) {
        ClientDataSet &cab = dados.CDSNFVENDA;
        // Form and plan are set together and posted once. A last rental with form 0 or 1 leaves
        // the header and the payment lock alone.
        DefineCabecalho(cab, "ID_FMAPGTO", 1);
        DefineCabecalho(cab, "ID_PARCELA", 1);
        cab.post();
        r.pagamentoTravado = true;
    }

    // The price tables the documents or their lines named are not applied again: their values stay. A
    // document that named one is told by the document's word, else a line that named one by the lines'.
    if (origem == oiDAV || origem == oiDAVOS || origem == oiReceita) {
        const QString sql =
            origem == oiDAV     ? QStringLiteral("select 1 from TB_PEDIDO_VENDA where ID_PEDIDO = :ID "
                                                     "and coalesce(ID_TAB_PRECO, 0) > 0")
            : origem == oiDAVOS ? QStringLiteral("select 1 from TB_OS where ID_OS = :ID "
                                                 "and coalesce(ID_TAB_PRECO, 0) > 0")
                                : QStringLiteral("select 1 from TB_OTICARECEITA where ID_OTICARECEITA = :ID "
                                                 "and coalesce(ID_TAB_PRECO, 0) > 0");
        bool tabela = false;
        for (int id : tomados) {
            Query t(conexao, sql);
            t.param(QStringLiteral("ID")).setInteger(id);
            t.open();
            // One taken document with a price table is enough, and later ones without it do not
            // reset the flag.
            tabela = tabela || !t.eof();
        }
        if (tabela)
            r.tabelaPrecos = origem == oiDAV     ? QStringLiteral("DAV")
                             : origem == oiDAVOS ? QStringLiteral("DAV-OS")
                                                 : QStringLiteral("Receita");
        else if (ctx.tabelaPrecosItem)
            r.tabelaPrecos = origem == oiDAV     ? QStringLiteral("Itens do DAV")
                             : origem == oiDAVOS ? QStringLiteral("Itens do DAV-OS")
                                                 : QStringLiteral("Itens da receita");
    }

    // Closing steps, for the lines that stayed.
    r.fechamento = true;
    if (vendedor > 0 && passos.DefineVendedor)
        passos.DefineVendedor(vendedor);
    if (passos.CalculaImpostos)
        passos.CalculaImpostos();
    if (passos.AtualizaAposItens)
        passos.AtualizaAposItens(origem);
    if (passos.EntraFaturamento)
        passos.EntraFaturamento();
    // The document's payments fit the invoice only when its lines are the invoice's only ones: no
    // lines before the import and a single document taken. One DAV into an empty invoice brings
    // its payments, while two DAVs, or one added to existing lines, get the instalments refreshed
    // instead.
    if (itensVazios && r.documentosTomados == 1 && (origem == oiDAV || origem == oiDAVOS) &&
        passos.ImportaPagamentosDocumento) {
        passos.ImportaPagamentosDocumento(origem == oiDAV ? QStringLiteral("DAV") : QStringLiteral("DAV-OS"),
                                          ultimoDocumento);
        r.pagamentosDoDocumento = true;
    } else if (passos.AtualizaParcelas) {
        passos.AtualizaParcelas();
    }
    RegistraUsoImportacao(origem);
    // The delivery address of the last DAV or service order marked.
    if ((origem == oiDAV || origem == oiDAVOS) && !documentos.empty()) {
        Query e(conexao, origem == oiDAV
                             ? QStringLiteral("select ID_END_CMPL from TB_PEDIDO_VENDA where ID_PEDIDO = :ID")
                             : QStringLiteral("select ID_END_CMPL from TB_OS where ID_OS = :ID"));
        e.param(QStringLiteral("ID")).setInteger(documentos.back().ID);
        e.open();
        // Without a complementary address id above 0 the header keeps the delivery address fields
        // it had.
        if (!e.eof() && e.field(0).asInteger() > 0) {
            r.enderecoEntrega = int(e.field(0).asInteger());
            ClientDataSet &cab = dados.CDSNFVENDA;
            DefineCabecalho(cab, "ID_END_CMPL", r.enderecoEntrega);
            DefineCabecalho(cab, "ENDERECO_ENTREGA", QStringLiteral("S"));
            cab.post();
        }
    }
    return r;
}

void RegistraUsoImportacao(int origem)
{
    // An origin that maps to no resource number above 0 is not recorded.
    if (const int recurso = importacao::RecursoDaOrigem(origem); recurso > 0)
        tavil::shared::RegistraUsoRecurso(5, recurso);
}

} // namespace tavil::backoffice::sale_imports
