/*
 * Builds the table that describes the settings: for each, where it is stored, its key, format,
 * default, page and control. Small builder functions make a row and others add a range, options or
 * a link to a sales screen field, so that monta reads as one list by page. The table is built
 * once, on the first call of ChavesConfiguracao, and is constant from then on. ChaveConfiguracao
 * finds a row by its id through an index made from that same table, so a setting added in monta
 * needs no second registration.
 */
#include "pos/settings/settings_keys.h"

#include <QHash>

#include "shared/routines/prices/price_table_picker.h"

namespace tavil::pos {

namespace {

using F = TFormato;
using shared::TPesqTabelaPrecos;

// Row builders: a parameter, a station-file key, a company-file key.
TChaveConfiguracao P(const char *chave, F formato, const char *padrao, const char *pagina,
                     const char *controle, const QString &descricao = {})
{
    // The braces fill the struct by position, so their order must follow the fields of
    // TChaveConfiguracao; the same holds for the two builders below. A parameter has no section,
    // hence the empty second value.
    TChaveConfiguracao c{TArmazem::Parametro,
                         {},
                         QString::fromUtf8(chave),
                         formato,
                         QString::fromUtf8(padrao),
                         descricao,
                         controle,
                         pagina};
    // What the builder does not set keeps the struct's defaults; the functions further down change
    // those on a copy.
    return c;
}

// The section and the key together locate the value in the station file. This builder takes no
// description and leaves that field empty.
TChaveConfiguracao E(const char *secao, const char *chave, F formato, const char *padrao, const char *pagina,
                     const char *controle)
{
    TChaveConfiguracao c{TArmazem::Estacao,
                         QString::fromUtf8(secao),
                         QString::fromUtf8(chave),
                         formato,
                         QString::fromUtf8(padrao),
                         {},
                         controle,
                         pagina};
    return c;
}

TChaveConfiguracao C(const char *secao, const char *chave, F formato, const char *padrao,
                     const char *controle)
{
    // The page is fixed, because the company-file rows all belong to the SAT page. A row for
    // another page would need the page as an argument, as in the station builder.
    TChaveConfiguracao c{TArmazem::Empresa, QString::fromUtf8(secao),  QString::fromUtf8(chave),
                         formato,           QString::fromUtf8(padrao), {},
                         controle,          paginas::ConfigSAT};
    return c;
}

// Takes the row by value and gives back the changed copy, as the other modifiers do, which is what
// lets them be nested around a builder. Both limits are values a user may choose: 1 and 360 for
// the exchange days, whose default of 15 lies between them. Keep the default inside the range when
// changing either.
TChaveConfiguracao faixa(TChaveConfiguracao c, int minimo, int maximo)
{
    c.minimo = minimo;
    c.maximo = maximo;
    return c;
}

// The accepted values are listed as they are stored, separated by a bar, not as they are shown.
// The comma is no separator: "0,07|0,08|0,09" holds three values. The row's default should be one
// of them, as "0,07" is there.
TChaveConfiguracao opcoes(TChaveConfiguracao c, const char *valores)
{
    // Read as UTF-8 because an option can hold accented letters, as "COMEÇANDO" does.
    c.opcoes = QString::fromUtf8(valores);
    return c;
}

// Marks the row through kindInteiro. It is independent of the format: most rows marked this way
// are F::Inteiro, but the BALANCA row is F::UmZero.
TChaveConfiguracao kind3(TChaveConfiguracao c)
{
    c.kindInteiro = true;
    return c;
}

// Links the setting to a bool of TCamposTelaVenda by a pointer to member. The row names the field
// without holding an object, so whoever applies the link must supply the instance.
TChaveConfiguracao campo(TChaveConfiguracao c, bool TCamposTelaVenda::*f)
{
    c.campo = f;
    return c;
}

// The counterpart for text fields. It is chosen by the type of the field, not by the format of the
// setting: NFCE_CONSIDERA_SERVICO_DAV is a yes/no setting, yet its field sImportarServicos is a
// QString.
TChaveConfiguracao campoTexto(TChaveConfiguracao c, QString TCamposTelaVenda::*f)
{
    c.campoTexto = f;
    return c;
}

// The builder for the drawer page, whose rows all go through here and so share the section
// "GAVETA" and the reservaParametro flag. A new drawer setting made with the plain station builder
// would lack that flag.
TChaveConfiguracao gaveta(const char *chave, F formato, const char *padrao, const char *controle)
{
    // The key keeps its NFCE_ prefix inside the section, so the id of a drawer row reads like
    // "GAVETA/NFCE_GAVETA_ON".
    TChaveConfiguracao c = E("GAVETA", chave, formato, padrao, paginas::Gaveta, controle);
    c.reservaParametro = true;
    return c;
}

QList<TChaveConfiguracao> monta()
{
    namespace pg = paginas;
    using T = TCamposTelaVenda;
    // Rows are appended page by page, and their order here is the order in which
    // ChavesConfiguracao hands them out. Inserting a row in the middle shifts the later ones,
    // which does no harm to lookups, since the index is computed from the finished list.
    QList<TChaveConfiguracao> t;

    // Page "Configurações da NFC-e".
    t << opcoes(P("NFCE_AMBIENTE", F::Opcao, "0", pg::ConfigNFCe, "rgSituacao"), "0|1|2")
      << P("NFCE_TOKEN", F::Texto, "", pg::ConfigNFCe, "edtToken")
      << P("NFCE_SERIE_PRODUCAO", F::Texto, "", pg::ConfigNFCe, "edtSerie")
      << P("NFCE_PROXNF_HOMOLOGACAO", F::Texto, "", pg::ConfigNFCe, "");
    // comCnpj has no builder of its own, so this row is held in a variable until the flag is set.
    TChaveConfiguracao certificado =
        P("NUMCERTIFICADO", F::Texto, "", pg::ConfigNFCe, "edtNumSerieCertificado");
    certificado.comCnpj = true;
    // The certificate row is copied into the list at this point, so a change made to the variable
    // afterwards would not reach the table.
    t << certificado << P("CAMINHO_XML", F::Texto, "", pg::ConfigNFCe, "edtCaminhoXML")
      << P("NFCE_VERSAO", F::Texto, "", pg::ConfigNFCe, "cbVersao")
      << P("NFCE_DADOS_INTERMEDIADOR", F::SimNao, "N", pg::ConfigNFCe, "chkDadosIntermediador",
           QStringLiteral("Enviar dados do intermediador/marketplace na NFCe"))
      << campo(P("NFCE_IMPRIME_NFCE", F::SimNao, "S", pg::ConfigNFCe, "chkImprimirNFCe",
                 QStringLiteral("Imprimir NFC-e")),
               &T::bImprimir_NFCe)
      << P("NFCE-CONF_AVANCADA", F::UmZero, "0", pg::ConfigNFCe, "chkConfigAvancadas");
    // This row names no control, and the flag set below marks it as read-only.
    TChaveConfiguracao repositorio = P("NFCE-CERT-REPOSITORIO", F::Texto, "", pg::ConfigNFCe, "");
    repositorio.somenteLeitura = true;
    t << repositorio;

    // Page "Impressão" (station file) and the exchange voucher; the contingency page is saved with it.
    t << E("NFCE", "IMPRESSORA", F::Texto, "", pg::Impressao, "cbImpressora")
      << E("NFCE", "MARGEMESQUERDA", F::Inteiro, "0", pg::Impressao, "edtMargemEsquerda")
      << E("NFCE", "MINIIMPRESSORA", F::SimNao, "S", pg::Impressao, "rbMiniImpressora")
      << E("NFCE", "MINIIMPRESSORA58MM", F::SimNao, "N", pg::Impressao, "chkImpressora58mm")
      << kind3(faixa(E("NFCE", "VIASPRAZO", F::Inteiro, "0", pg::Impressao, "edtViasPrazo"), 0, 99))
      << kind3(faixa(E("NFCE", "VIASIMPRESSAOCFE", F::Inteiro, "1", pg::Impressao, "edtViasCFe"), 1, 99))
      << P("NFCE_IMPRIME_ITENS", F::SimNao, "N", pg::Impressao, "chkImpressaoCompleta")
      << P("NFCE_IMPRESSAO_REDUZIDA", F::SimNao, "N", pg::Impressao, "chkImpressaoReduzida")
      << P("NFCE_2VIACONTINGENCIA", F::SimNao, "N", pg::Impressao, "chk2ViaContingencia")
      << P("NFCE_IMP_COMP_TROCA", F::SimNao, "N", pg::Impressao, "chkImprimirCompTroca",
           QStringLiteral("Habilitar opção para imprimir Comprovante de Troca na venda"))
      << opcoes(P("NFCE_TIPO_IMP_COMP_TROCA", F::Opcao, "0", pg::Impressao, "rgTipoCompTroca",
                  QStringLiteral("Tipo da impressão: 0 - por documento; 1 - por item")),
                "0|1")
      << faixa(P("NFCE_DIAS_TROCA", F::Inteiro, "15", pg::Impressao, "edtDiasTroca",
                 QStringLiteral("Prazo máximo em dias para realizar a troca")),
               1, 360)
      << P("NFCE_ITENS_COMP_TROCA", F::SimNao, "N", pg::Impressao, "chkItensCompTroca",
           QStringLiteral("Se imprime todos ou marca os itens que serão impressos"))
      << P("NFCE_AGRUPAR_ITENS_COMP_TROCA", F::SimNao, "N", pg::Impressao, "chkAgruparItensCompTroca",
           QStringLiteral("Agrupar ou não itens iguais na seleção/impressão"))
      << P("NFCE_AUTOCONTINGENCIA", F::SimNao, "N", pg::ContingNFCe, "chkAutoContingencia")
      << faixa(P("NFCE_TEMPO_AUTOCONTINGENCIA", F::Inteiro, "15", pg::ContingNFCe, "seTempoAutoContingencia"),
               15, 60);

    // Page "Supervisor/Gerente", in the order its save writes.
    t << kind3(E("SUPERVISOR", "ID", F::Inteiro, "0", pg::Supervisor, ""))
      << kind3(faixa(E("SUPERVISOR", "Teto", F::Inteiro, "0", pg::Supervisor, "edtTeto"), 0, 99))
      << P("TETO_ECF", F::SimNao, "N", pg::Supervisor, "chkTetoECF")
      << P("VALOR_TETO_ECF", F::Inteiro, "0", pg::Supervisor, "edtValorTetoECF")
      << P("NFCE_IMPRIMIR_SALDO", F::SimNao, "N", pg::Supervisor, "chkImprimirSaldo")
      << P("NFCE_IMPRIMIR_CONF_DIVIDA", F::SimNao, "N", pg::Supervisor, "chkImprimirConfDivida")
      << P("NFCE_ZERAR_BC_PIS_COFINS_05", F::SimNao, "N", pg::Supervisor, "chkZerarBCPisCofins05")
      << P("NFCE_PERMITE_ALTERAR_VL_UNIT", F::SimNao, "N", pg::Supervisor, "chkPermiteAlterarVlUnit")
      << P("NFCE_EXIGE_MOTIVO_SAGSUP", F::SimNao, "N", pg::Supervisor, "chkExigeMotivoSangria")
      << P("NFCE_CAIXA_MOV_CAIXA_GERAL", F::SimNao, "N", pg::Supervisor, "chkMovCaixaGeral")
      << P("NFCE_CLIENTE_ABERTURA_CUPOM", F::SimNao, "N", pg::Supervisor, "chkClienteAberturaCupom")
      << campo(P("NFCE_BLOQUEAR_ALTER_IMPORTACAO", F::SimNao, "N", pg::Supervisor,
                 "chkBloquearAlterImportacao"),
               &T::bBloquear_Alter_Importacao)
      << campo(P("NFCE_VENDEDOR_ORIGEM_IMPORTA", F::SimNao, "N", pg::Supervisor, "chkVendedorOrigemImporta"),
               &T::bManter_Vendedor_Importacao)
      << P("NFCE_LANCAR_SOMENTE_CODBARRAS", F::SimNao, "N", pg::Supervisor, "chkLancarSomenteCodBarras")
      << P("NFCE_LANCAR_SOMENTE_REFERENCIA", F::SimNao, "N", pg::Supervisor, "chkLancarSomenteReferencia");
    {
        // Both texts feed the description that the price table picker composes, so the wording is
        // kept there and not in this table.
        const QString nfce = QStringLiteral("NFC-e"), artigo = QStringLiteral("a");
        // The key is left empty at first because the builder takes a plain character literal,
        // while this key is a QString obtained from a function. It has to be filled before the row
        // is appended; otherwise the two price table rows would both have an empty id and the
        // index would keep just one of them.
        TChaveConfiguracao a = P("", F::SimNao, "N", pg::Supervisor, "chkUsarTabelaPreco",
                                 TPesqTabelaPrecos::DescrParam_Usar_Tabela_Preco(nfce, artigo, false));
        // false asks for the key of the manually chosen table; true, for the second row, asks for
        // the one of the customer's table.
        a.chave = ChaveTabelaPreco(false);
        TChaveConfiguracao b = P("", F::SimNao, "N", pg::Supervisor, "chkUsarTabelaPrecoCliente",
                                 TPesqTabelaPrecos::DescrParam_Usar_Tabela_Preco(nfce, artigo, true));
        b.chave = ChaveTabelaPreco(true);
        // The links pair with the flags above: the false key goes to bUsarTab_Preco_Manual and the
        // true key to bUsarTab_Preco_Cliente. Exchanging them would make each switch act on the
        // other field.
        t << campo(a, &T::bUsarTab_Preco_Manual) << campo(b, &T::bUsarTab_Preco_Cliente);
    }
    // Defaults are kept as text in the form the format expects, so the withdrawal limit is written
    // "0,00" with a decimal comma. The closing time has no default: an empty text stands for no
    // time given.
    t << P("NFCE_FECHAMENTO_CAIXA_CEGAS", F::SimNao, "N", pg::Supervisor, "chkFechamentoCego")
      << P("NFCE_IMPRIMIR_CAIXA_CEGAS", F::SimNao, "N", pg::Supervisor, "chkImprimirCego")
      << P("NFCE_MOSTRAR_CAIXA_CEGAS", F::SimNao, "N", pg::Supervisor, "chkMostrarCego")
      << P("NFCE_SENHA_TROCAR_CAIXA", F::SimNao, "N", pg::Supervisor, "chkSenhaTrocarCaixa")
      << P("NFCE_FECHAR_CAIXA_OBRIGAR", F::SimNao, "N", pg::Supervisor, "chkFecharCaixaObrigar")
      << P("NFCE_FECHAR_CAIXA_HORARIO", F::Texto, "", pg::Supervisor, "edtFecharCaixaHorario")
      << campo(P("NFCE_COMPOSICAO_AUTO", F::SimNao, "N", pg::Supervisor, "chkComposicaoAuto"),
               &T::bComposicao_Auto)
      << P("NFCE_SENHA_CONTINGENCIA", F::SimNao, "N", pg::Supervisor, "chkSenhaContingencia")
      // Absent: follows the master switch (the page decides), so no default here.
      << P("NFCE_SENHA_CANCELAMENTO_ITEM", F::SimNao, "", pg::Supervisor, "chkSenhaCancelamentoItem")
      << P("NFCE_SENHA_DESISTENCIA_VENDA", F::SimNao, "N", pg::Supervisor, "chkSenhaDesistenciaVenda")
      << P("LIMITE_SANGRIA", F::Dinheiro, "0,00", pg::Supervisor, "edtLimiteSangria",
           QStringLiteral("Obrigar sangria acima de valor em dinheiro e cheque"))
      << P("NFCE_PENDENTES_FECHAMENTO", F::SimNao, "S", pg::Supervisor, "chkPendentesFechamento")
      << opcoes(P("NFCE_CONS_RESERVA_ESTOQUE", F::Opcao, "0", pg::Supervisor, "cbReservaEstoque"), "0|1|2")
      << P("NFCE_DECRETO_56670", F::SimNao, "N", pg::Supervisor, "chkDecreto56670",
           QStringLiteral("Vincular informações de pagamento eletrônico no comprovante NFCe"))
      << P("SANGRIA_SUPRIMENTO", F::Texto, "0", pg::Supervisor, "dblContaSangria",
           QStringLiteral("Conta para movimentação de Sangria e Suprimento no Caixa Geral"));

    // Page "Geral" (station file, then parameters) and the tax relief.
    t << campo(kind3(E("CAIXA", "BALANCA", F::UmZero, "0", pg::Geral, "chkBalanca")), &T::bBalanca)
      << campo(E("CAIXA", "QTD", F::SimNao, "N", pg::Geral, "chkSolicitaQtd"), &T::bSolicitaQtd)
      << campo(E("CAIXA", "SOLICITAVENDEDOR", F::SimNao, "N", pg::Geral, "chkSolicitaVendedor"),
               &T::bSolicitaVendedor)
      << campo(E("CAIXA", "FOTOPRODUTO", F::SimNao, "N", pg::Geral, "chkFotoProduto"), &T::bFotoProduto)
      << campo(E("CAIXA", "IGNORAF2", F::SimNao, "N", pg::Geral, "chkIgnoraF2"), &T::bIgnoraF2)
      << E("CAIXA", "CAMINHO_ESQUEMA", F::Texto, "", pg::Geral, "edtCaminhoEsquema")
      << E("CAIXA", "MENSAGEM", F::Mensagem, "", pg::Geral, "memMensagem")
      << E("CAIXA", "MENSAGEM_FIXA", F::Mensagem, "", pg::Geral, "memMensagemFixa")
      << campoTexto(opcoes(P("TIPO_PESQUISA_FISCAL", F::Opcao, "CONTENDO", pg::Geral, "rgPesquisaProduto"),
                           "COMEÇANDO|CONTENDO"),
                    &T::sTipoPesquisaProduto)
      << campoTexto(opcoes(P("TIPO_ETIQUETA_BALANCA", F::Opcao, "QTD", pg::Geral, "rgEtiquetaBalanca",
                             QStringLiteral("QTD - Quantidade/Peso, PRC - Preço")),
                           "QTD|PRC"),
                    &T::sPadrao_EtiquetaBal)
      << campo(P("NFCE_BRASK_CONTROLE_MESA", F::SimNao, "N", pg::Geral, "chkControleMesa"), &T::bControleMesa)
      << campo(P("NFCE_BRASK_AGUPAR_ITENS", F::SimNao, "N", pg::Geral, "chkAgruparItensBrask"),
               &T::bBrask_AgruparItens)
      << campo(P("NFCE_OCULTA_BOTAO_TROCOSIMPLES", F::SimNao, "N", pg::Geral, "chkOcultaTrocoSimples"),
               &T::bOcultaTrocoSimples)
      << campoTexto(P("NFCE_CONSIDERA_SERVICO_DAV", F::SimNao, "N", pg::Geral, "chkConsideraServicoDAV"),
                    &T::sImportarServicos)
      << P("NFCE_NAO_INFORMA_CLIENTE", F::SimNao, "N", pg::Geral, "chkNaoInformaCliente")
      << P("NFCE_PRAZO_PRESENTE", F::Texto, "", pg::Geral, "edtPrazoPresente")
      << P("REGISTRO_INICIAL", F::Inteiro, "0", pg::Geral, "edtRegistroInicial",
           QStringLiteral("Quantidade inicial para abertura de listagem"))
      << P("NFCE_DESONERACAO_CST20", F::Texto, "", pg::Desoneracao, "dblMotivoCST20")
      << P("NFCE_DESONERACAO_CST4041", F::Texto, "", pg::Desoneracao, "dblMotivoCST4041")
      << P("NFCE_SUBTRAIR_ICMS_DESON", F::SimNao, "N", pg::Desoneracao, "chkSubtrairICMSDeson",
           QStringLiteral("Subtrair o valor do ICMS Desonerado do total da NFCe"));

    // Page "Configurações do CFe SAT": the company file and three parameters.
    t << opcoes(C("CAIXA", "TIPOCFE", F::Opcao, "NFCE", "rgTipoCFe"), "NFCE|SAT")
      << C("SAT", "LOCAL", F::SimNao, "N", "rbSatLocal")
      << C("SAT", "SERVERIP", F::Texto, "", "edtSatServidorIP")
      << C("SAT", "SERVERPORTA", F::Texto, "", "edtSatServidorPorta")
      << opcoes(C("SAT", "LAYOUT", F::Opcao, "0,07", "cbSatLayout"), "0,07|0,08|0,09")
      // The MF-e library: a shared object found by the loader (the Windows default named a DLL of the
      // state's driver folder).
      << C("SAT", "DLL", F::Texto, "libmfe.so", "edtSatDll") << C("MFE", "INPUT", F::Texto, "", "edtMfeInput")
      << C("MFE", "OUTPUT", F::Texto, "", "edtMfeOutput")
      << C("MFE", "IECOMZEROS", F::SimNao, "N", "chkMfeIEComZeros")
      << P("SAT_CHAVE_ACESSO_VALIDADOR", F::Texto, "", pg::ConfigSAT, "edtChaveValidador")
      << P("SAT_SEM_INTEGRADOR", F::MenosUmZero, "0", pg::ConfigSAT, "chkSatSemIntegrador")
      << P("SAT_SALVAR_LOG_XML_ENVIO", F::UmZero, "0", pg::ConfigSAT, "chkSatSalvarLogXml");

    // Page "Gaveta" (station file, every value as text; an empty one falls back on TB_PARAMETRO).
    t << gaveta("NFCE_GAVETA_USAR_COMANDO", F::UmZero, "0", "chkUsarComandoGaveta")
      << faixa(gaveta("NFCE_MODELO_IMPRESSORA", F::Inteiro, "0", "cbModeloImpressora"), 0, 13)
      << gaveta("NFCE_PORTA_IMPRESSORA", F::Texto, "", "cbPortaImpressora")
      << faixa(gaveta("NFCE_NUMERO_GAVETA", F::Inteiro, "1", "seNumeroGaveta"), 1, 2)
      << faixa(gaveta("NFCE_GAVETA_ON", F::Inteiro, "50", "seGavetaOn"), 50, 250)
      << faixa(gaveta("NFCE_GAVETA_OFF", F::Inteiro, "50", "seGavetaOff"), 50, 250)
      << gaveta("NFCE_GAVETA_INVERTIDO", F::UmZero, "0", "chkGavetaInvertido")
      << gaveta("NFCE_GAVETA_COMANDO_ABRIR", F::Texto, "", "edtComandoAbrirGaveta");

    // Pages "TEF / POS" and "Cotações".
    t << P("NFCE_TEF_REDUZIDO", F::UmZero, "1", pg::TEF, "chkTefReduzido")
      << P("TEF_CNPJ_SOFTHOUSE", F::Texto, "", pg::TEF, "cbCnpjSoftHouse",
           QStringLiteral("CNPJ da softhouse usada pelo TEF"))
      << P("EXIBIR_COTACOES", F::SimNao, "N", pg::Cotacao, "chkExibirCotacoes")
      << P("SOLICITAR_COTACOES", F::SimNao, "N", pg::Cotacao, "chkSolicitarCotacoes");
    // Nothing here rejects two rows with the same id. Both would stay in the list, but the index
    // keeps the later one, so a new key should be checked against the existing ids.
    return t;
}

} // namespace

// File keys carry their section, as in "CAIXA/QTD", while a parameter is known by its key alone,
// as in "NFCE_TOKEN". The id does not tell which file is meant: the station and the company file
// both have a section "CAIXA", so a key name used in one of them must not be used again under that
// section in the other.
QString TChaveConfiguracao::id() const
{
    return ehArquivo() ? secao + QLatin1Char('/') + chave : chave;
}

const QList<TChaveConfiguracao> &ChavesConfiguracao()
{
    // A local static is initialised once, on the first call, even when several threads arrive
    // together. Callers may keep the reference, since the list stays in place until the program
    // ends.
    static const QList<TChaveConfiguracao> tabela = monta();
    return tabela;
}

// The id must be spelled exactly as id() builds it, letter case included: "SUPERVISOR/Teto" is
// found and "SUPERVISOR/TETO" is not. An unknown id gives a null pointer, which the caller has to
// test for.
const TChaveConfiguracao *ChaveConfiguracao(const QString &id)
{
    // Built on the first lookup by an immediately called lambda, then kept. It stores positions
    // rather than copies of the rows, so there is a single description of each setting.
    static const QHash<QString, qsizetype> indice = [] {
        QHash<QString, qsizetype> h;
        // Taking the table through its accessor makes sure it exists before it is indexed,
        // whichever function is called first.
        const auto &t = ChavesConfiguracao();
        for (qsizetype i = 0; i < t.size(); ++i)
            h.insert(t[i].id(), i);
        return h;
    }();
    const auto it = indice.constFind(id);
    // The pointer goes into the static table, not into a temporary, so it stays valid after the
    // call. The caller does not own it and must not delete it.
    return it == indice.constEnd() ? nullptr : &ChavesConfiguracao()[*it];
}

QString ChaveTabelaPreco(bool doCliente)
{
    // The key's spelling belongs to the picker. Asking for it here, for the table rows and for
    // outside callers alike, keeps them all on the same parameter.
    return TPesqTabelaPrecos::Param_NFCe_Usar_Tabela_Preco(doCliente);
}

} // namespace tavil::pos
