// The date fields of the page are typed with the mask of the page itself; nothing else is needed here.
